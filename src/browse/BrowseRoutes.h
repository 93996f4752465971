#pragma once

// The main menu's way into question-bank browsing.
void RegisterBrowseRoutes();
