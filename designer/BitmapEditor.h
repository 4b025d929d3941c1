// The image-link property editor: image-link properties of style objects show "(Bitmap)" with
// an ellipsis button that opens "Bitmap Property", a window (not modal) in which the image is
// chosen from the style's images and the rectangle is marked with the mouse.
#pragma once

#include "inspector/DesignEditors.h"
#include "rtl/Types.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TSeStyleObject;
class TseBitmap;
class TseBitmapLink;

class TBitmapPropertyEditor : public TClassProperty {
public:
    static TPropertyEditorClass ClassRef();
    using TClassProperty::TClassProperty;
    void Edit() override;
    TPropertyAttributes GetAttributes() override;
    QString GetValue() override;
};

// Start-up: the editor for every image-link property, and MaskedAngles and MaskedBorder of
// style objects hidden. Call after the inspector's registrations.
void RegisterBitmapPropertyEditor();

class TfrmBitmapEditor : public QDialog {
public:
    explicit TfrmBitmapEditor(QWidget* Parent = nullptr);
    ~TfrmBitmapEditor() override;

    // Edits Link of StyleObject from now on; both are watched, and the window lets go and hides
    // when the object is freed.
    void Bind(TSeStyleObject* StyleObject, TseBitmapLink* Link);
    void Unbind();
    TSeStyleObject* StyleObject() const { return FStyleObject; }
    TseBitmapLink* PropertyData() const { return FPropertyData; }

    void FillImageList();
    // The style's image list changed (an image added, updated, renamed or deleted): the list
    // is filled again and the chosen image stays chosen while it is in the style. ChosenNow,
    // when given, is the image that took the chosen one's place (an update). A chosen image
    // that is gone leaves no choice and an empty view.
    void FollowImageList(TseBitmap* ChosenNow = nullptr);
    void LoadLink();
    // Writes the chosen image and rectangle into the link. Answers false, writing nothing, when
    // the chosen image is no longer in the style (the user is told).
    bool ApplyLink();
    void Empty();
    void SetZoomIndex(int Index);
    void ResizeView();
    // View positions in zoomed pixels.
    void ViewMouseMove(int X, int Y);
    void ViewMouseDown(Qt::MouseButton Button, int X, int Y);
    // The image chosen in the list, by identity; nil when none is chosen or it left the style.
    TseBitmap* SelectedImage() const;
    void PaintView(class QPainter& Painter);

    TPoint FP, SP;
    int FScale = 1;
    QLineEdit* RectEdit;
    QCheckBox* EntireCheck;
    QListWidget* ImageList;
    QLabel *PositionLabel, *SizeLabel;
    QComboBox* ZoomList;
    QWidget* View;
    // After Apply changed the link (the designer repaints its viewer and marks the style modified).
    std::function<void()> OnApplied;

private:
    void ShowCorners(const char* sizeSeparator);
    // Image becomes the choice and its row the current one; nil, or an image the list does not
    // hold, leaves no choice.
    void Choose(TseBitmap* Image);
    // The choice is Image (nil: none), under its name.
    void SetChoice(TseBitmap* Image);
    // The image of the list's item; nil when it is no longer in the style.
    TseBitmap* ImageOf(const class QListWidgetItem* Item) const;
    // Follows the chosen image: it loses the image when the image is freed, and keeps the name
    // the user chose.
    std::unique_ptr<TseBitmapLink> FChoice;
    class TWatcher;
    std::unique_ptr<TWatcher> FWatcher;
    TSeStyleObject* FStyleObject = nullptr;
    TseBitmapLink* FPropertyData = nullptr;
};

// The one "Bitmap Property" window of the program: a child of Host, made on first use. The
// designer's main window is the host while it lives.
void SetBitmapEditorHost(QWidget* Host, std::function<void()> OnApplied);
// The window, made when Create is true and a host is set; nil otherwise.
TfrmBitmapEditor* BitmapEditorDialog(bool Create = true);
