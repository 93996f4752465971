#pragma once

// The teacher's view opens from the main menu (key F9): the password first, then the list.
void RegisterTeacherRoutes();
