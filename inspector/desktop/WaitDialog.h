// The wait dialog: a small borderless stay-on-top window with a spinning indicator, a caption
// strip, a title and a sub-text, shown while a long operation runs. All operations are class
// operations on one current dialog.
#pragma once

#include "inspector/Events.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QTimer;

// A ring of dots, one highlighted, turning while the indicator is animated.
class TActivityIndicator : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameInterval = 100; // milliseconds

    explicit TActivityIndicator(QWidget* Parent = nullptr);
    bool Animate() const;
    void SetAnimate(bool Value);
    int Frame() const { return FFrame; }
    QColor IndicatorColor() const { return FColor; }
    void SetIndicatorColor(const QColor& C) { FColor = C; }
    // Its timer's work when the frame interval has passed since the last frame, for a caller
    // that keeps the application's event loop from running.
    void StepIfDue();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void NextFrame();
    QTimer* FTimer;
    QElapsedTimer FSinceFrame;
    int FFrame = 0;
    QColor FColor;
};

// Every other enabled top-level window of the application disabled for the life of the
// object; the destructor enables them again, so no error path leaves the program disabled.
class TDisabledWindows {
public:
    explicit TDisabledWindows(QWidget* Except);
    ~TDisabledWindows();
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    std::vector<QPointer<QWidget>> FWindows;
};

class TIDEWaitDialog : public QWidget {
    Q_OBJECT
public:
    static void Show(const QString& Caption, const QString& TitleMessage, bool LockDrawing);
    static void Show();
    static void HideDialog();
    static void CloseDialog();
    static void StepIt();
    static void UpdateMessage(const QString& AMessage);
    static void UpdateTitleMessage(const QString& TitleMessage);
    static bool IsVisible();
    static bool IsInputEnabled();
    static bool IsSplashActive();
    // The current dialog, nil when none.
    static TIDEWaitDialog* Current();
    // Where the "Enabled" setting is read from (group "IDEWaitDlg"); empty: the setting keeps
    // its default (True). Setting a file makes the next Show read it again.
    static void SetSettingsFile(const QString& FileName);

    QString TitleMessage() const { return FTitle; }
    void SetTitleMessage(const QString& Value);
    QString SubText() const { return FSubText; }
    TNotifyEvent OnClosing;
    TActivityIndicator* ActivityIndicator() const { return FIndicator; }
    QColor BGColor, FGColor, NCColor;

    ~TIDEWaitDialog() override;

protected:
    explicit TIDEWaitDialog(QWidget* Owner);
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    // Lets through what the dialog needs while its caller keeps the event loop from running.
    void PumpMessages();
    QString FTitle;
    QString FSubText;
    TActivityIndicator* FIndicator;
    std::unique_ptr<TDisabledWindows> FDisabledWindows;
    QPoint FDragOffset;
};
