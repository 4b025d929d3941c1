// Brannoc, the gallery viewer: a FireMonkey style file on a gallery of controls spread over
// eight tabbed pages.
#pragma once

#include "fmx/runtime/GalleryControls.h"

#include <QString>
#include <array>
#include <QStringList>
#include <QVariant>
#include <memory>

// What the command line asks for (the arguments after the program's name).
struct BrannocOptions {
    bool HasArguments = false;
    QString StyleFileName;   // argument 1
    bool DeleteFile = false; // argument 2 or 3 is "@@deletetempfile"
    double ViewerScale = 1.0; // "@@30", "@@20", "@@15" in argument 2 or 3; the smaller wins
};
BrannocOptions ParseBrannocCommandLine(const QStringList& arguments);

// The demonstration value of a grid cell: "Text n", odd rows checked, n percent, and the item
// n mod 4 of "item 1" to "item 4"; other columns leave Value as it is.
void Grid1GetValue(int Col, int Row, QVariant& Value);

constexpr int BrannocPageCount = 8;

class TBrannocFrm : public TFmxForm {
public:
    explicit TBrannocFrm(QWidget* parent = nullptr);
    // Caption and forced scale.
    void FormCreate(double viewerScale);
    // The distinct style lookups the controls of a page ask for, sorted.
    QStringList PageLookups(int page) const;
    // Shows both grips that size the window (the Misc page's and the status bar's, with the
    // whole bar), whichever page shows, every page's tab, and the list box its grip sizes at
    // its least size with the list beside it.
    QSizeF LeastClientSize() override;

    TTabControl* TabControl1;
    TTrackBar* TrackBar1;
    TProgressBar* ProgressBar1;
    TGrid* Grid1;
    TAniIndicator* AniIndicator1;
    TMenuBar* MenuBar1;
    TMultiView* MultiView1 = nullptr;
    // The four tool bars of the first page, top to bottom.
    std::array<TStyledControl*, 4> ToolBars{};

private:
    void TrackBar1Change();
    // Captioned speed buttons as wide as their captions ask; the segments side by side; tool
    // bars too narrow for their buttons wrap them into rows (FlowToolBar), one bar under the other.
    void FitCaptions();
    std::array<TSpeedButton*, 3> Segments{};
    void BuildToolbars(TTabItem* page);
    void BuildEdits(TTabItem* page);
    void BuildListBoxes(TTabItem* page);
    void BuildTreeViews(TTabItem* page);
    void BuildGrid(TTabItem* page);
    void BuildControls(TTabItem* page);
    void BuildMisc(TTabItem* page);
    void BuildMultiView(TTabItem* page);
};

// The main routine after the application exists: loads the style file, deletes it when told,
// then creates the window (not shown). Answers nullptr with an empty Error when the first
// argument is empty (the program ends), or with Error set when the file could not be read.
std::unique_ptr<TBrannocFrm> StartBrannoc(const QStringList& arguments, QString& Error);

// The whole program: StartBrannoc, then the message loop; an error is reported
// (ReportUnhandledError) and ends it with 1.
int BrannocMain(const QStringList& arguments);
