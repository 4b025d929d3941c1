// "Open image": loads a picture, shows it beside the result, and makes one colour of it
// transparent (picked by a click on the source or typed as R, G and B).
#pragma once

#include "graphics/Bitmap.h"

#include <QDialog>
#include <memory>

class IDesignerDialogs;
class QComboBox;
class QLabel;
class QLineEdit;
class TseBitmap;

// Every pixel of Original into Bitmap, opaque, except those whose red, green and blue are
// exactly R, G and B: those become fully transparent, colour bytes zeroed too. Bitmap is then
// premultiplied and blended.
void ApplyMaskColor(TseBitmap& Bitmap, const TBitmap& Original, int R, int G, int B);

class TfrmOpenBitmap : public QDialog {
public:
    // PictureFolder (when given) is where the picture dialog starts; it takes the folder of each
    // picture chosen there, so that the next dialog starts beside it.
    TfrmOpenBitmap(IDesignerDialogs& Dialogs, QWidget* Parent = nullptr, QString* PictureFolder = nullptr);
    ~TfrmOpenBitmap() override;

    // Asks for a picture first; without one the window is not shown and the answer is Cancel.
    int ShowModal();
    // The picture dialog, then the loaded picture; false when the dialog was cancelled.
    bool LoadImageFile();
    void LoadPicture(const QString& FileName);
    // The image made so far; TakeBitmap hands it over.
    TseBitmap* Bitmap() const { return FBitmap.get(); }
    std::unique_ptr<TseBitmap> TakeBitmap();

    void SetZoomIndex(int Index);
    int Scale() const { return FScale; }
    // Source view positions (zoomed pixels).
    void SourceMouseMove(int X, int Y);
    void SourceMouseDown(int X, int Y);
    // The mask from the three edits; each must be a whole number from 0 to 255.
    void Apply();
    void SetMask(int R, int G, int B);

    QLineEdit *REdit, *GEdit, *BEdit;
    QLabel *PixelColorBox, *MaskColorBox;
    QComboBox* ZoomList;
    QWidget *SourceView, *ResultView;

    void PaintSource(QPainter& Painter);
    void PaintResult(QPainter& Painter);

private:
    void ResizeViews();
    bool PixelAt(int X, int Y, QRgb& Rgb) const;

    IDesignerDialogs& FDialogs;
    QString* FPictureFolder;
    std::unique_ptr<TseBitmap> FBitmap;
    TBitmap FOriginal; // the picture as loaded, straight alpha
    int FScale = 1;
};
