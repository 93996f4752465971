#pragma once

// The main menu's ways into review: the error-prone ranking, my wrong questions, the learner's records,
// my bookmarks and weak-spot practice.
void RegisterReviewRoutes();
