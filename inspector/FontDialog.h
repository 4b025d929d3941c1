// The font dialog: the faces, styles and sizes in lists under their edit boxes, the strike-out
// and underline effects, and a sample. Every face the list shows can be picked: a face that is
// not installed stands first, marked "(not installed)", so the face the window system draws in
// its place is an ordinary entry of its own.
#pragma once

#include "graphics/Font.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The text that marks a face that is not installed, after its name.
inline constexpr const char* SFaceNotInstalled = " (not installed)";

class TFontDialogForm : public QDialog {
public:
    explicit TFontDialogForm(const TFont& Font, QWidget* Parent = nullptr);

    // The choice: the face of the entry picked (the font's own name while its entry is the one
    // chosen), the size in points and the style.
    QString FaceName() const;
    int32_t FontSize() const;
    TFontStyles FontStyle() const;
    // Gives Font what the user changed; what was left as it came stays as it was.
    void AssignTo(TFont& Font) const;

    QLineEdit* FaceEdit;
    QListWidget* FaceList;
    QListWidget* StyleList;
    QLineEdit* SizeEdit;
    QListWidget* SizeList;
    QCheckBox* StrikeOutCheck;
    QCheckBox* UnderlineCheck;
    QLabel* Sample;
    QPushButton* OKButton;
    QPushButton* CancelButton;

    // Refuses a typed face that the list does not hold and a size that is none, with a message.
    void accept() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FaceTyped(const QString& Text);
    void SizeTyped(const QString& Text);
    void UpdateSample();

    bool FTyping = false; // a list follows what is typed in its edit
    QString FOwnFace;
    int FOwnRow = -1;
    int32_t FOwnSize = 0;
    TFontStyles FOwnStyle = 0;
};
