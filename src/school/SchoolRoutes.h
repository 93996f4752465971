#pragma once

// The school's windows opened from the main menu.
void RegisterSchoolRoutes();
