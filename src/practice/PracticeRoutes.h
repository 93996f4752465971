#pragma once

// The main menu's way into sequential practice: the practice chooser.
void RegisterPracticeRoutes();
