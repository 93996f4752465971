#pragma once

// The main menu's ways into wrong-question review: the error-prone ranking and my wrong questions.
void RegisterReviewRoutes();
