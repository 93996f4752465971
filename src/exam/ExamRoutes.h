#pragma once

// The chooser's four ways into a mock exam: the fixed-set choosers and the random-paper start screens.
void RegisterExamRoutes();
