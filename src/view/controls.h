/* controls.h: the main window's controls that the panels and the model write to. */
#pragma once

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class t_paint_box;
class t_shape;

// The information panel's labels that the game writes to.
struct t_info_labels {
    QLabel* LevelLabel = nullptr;
    QLabel* LevelValLabel = nullptr;
    QLabel* ModeValLabel = nullptr;
    QLabel* DifficultyValLabel = nullptr;
    QLabel* ScoreLabel = nullptr;
    QLabel* ScoreValLabel = nullptr;
    QLabel* TimeLabel = nullptr;
    QLabel* TimeValLabel = nullptr;
    QLabel* WindSpeedValLabel = nullptr;
    QLabel* WindDirValLabel = nullptr;
    QLabel* ShiftsLabel = nullptr;
    QLabel* GustsLabel = nullptr;
};

struct t_controls {
    QWidget* form_client = nullptr; // the window's client area

    t_paint_box* WaterPaintBox = nullptr;
    t_paint_box* InstrPanelPaintBox = nullptr;
    t_paint_box* BoatsPaintBox = nullptr;
    t_paint_box* SockPaintBox = nullptr;

    t_info_labels info;

    // Instrument panel.
    t_shape* ControlsShape = nullptr;
    QLabel* BoomLabel = nullptr;
    QLabel* JibLabel = nullptr;
    QLabel* TillerLabel = nullptr;
    // By button code - 1: boom "<<" "<" ">" ">>", then jib, then tiller.
    std::array<QPushButton*, 12> control_buttons{};
    QLineEdit* BoomEdit = nullptr;
    QLineEdit* JibEdit = nullptr;
    QLineEdit* TillerEdit = nullptr;
    QLineEdit* SpeedEdit = nullptr;
    QCheckBox* SpinnakerCheckBox = nullptr;
    QWidget* MessagePanel = nullptr;
    t_shape* MessageShape = nullptr;
    QLabel* MessageLabel = nullptr;
    QPlainTextEdit* MessageMemo = nullptr;
};
