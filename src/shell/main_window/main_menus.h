/* main_menus.h: the main window's two menu bars and their items. */
#pragma once

class QAction;
class QMenu;
class QMenuBar;

// The docks' bar and the race's bar, and the items the game enables, ticks or renames.
struct t_main_menus {
    QMenuBar* MainMenu = nullptr;
    QMenuBar* MidRaceMainMenu = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* LoadItm = nullptr;
    QAction* SaveItm = nullptr;
    QAction* SaveAsItm = nullptr;
    QAction* ExitItm = nullptr;
    QAction* NewGameItm = nullptr;
    QMenu* ModeMenu = nullptr;
    QAction* ArcadeItm = nullptr;
    QAction* RacingItm = nullptr;
    QAction* CourseEditorItm = nullptr;
    QAction* ReplaysItm = nullptr;
    QAction* OnlineItm = nullptr;
    QAction* LeaderboardsItm = nullptr;
    QAction* ShowGhostItm = nullptr;
    QAction* SailingAidsItm = nullptr;
    QAction* EasyItm = nullptr;
    QAction* MediumItm = nullptr;
    QAction* HardItm = nullptr;
    QAction* HiScoreItm = nullptr;
    QAction* SoundEffectsItm = nullptr;
    QMenu* ZoomMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* IndexItm = nullptr;
    QAction* WatchDemoItm = nullptr;
    QAction* BoatSpeedsItm = nullptr;
    QAction* AboutItm = nullptr;
    QAction* PauseItm = nullptr;
    QAction* StopItm = nullptr;
};
