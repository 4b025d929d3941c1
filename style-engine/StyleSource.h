// The style document: descriptive fields, display names, the ordered top-level style objects,
// the image list and the colour, system-colour and font tables. It reads and writes itself as a
// .vsf file through TSeStyleFilter.
#pragma once

#include "rtl/Component.h"
#include "rtl/StringList.h"
#include "style-engine/StyleAPI.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TFont;
class TStream;
class TseBitmap;
class TseBitmapList;
class TSeStyleColors;
class TSeStyleSysColors;
class TSeStyleFonts;

class TSeStyleSource : public TComponent {
    RTL_CLASS_INFO
public:
    explicit TSeStyleSource(TComponent* owner = nullptr);
    ~TSeStyleSource() override;

    // From another document: fields, display names, copies of the images and of the objects
    // (an object of a class that is not registered cannot be copied and is left out), tables.
    // IsChanging is not copied. Anything else raises EConvertError.
    void Assign(const TPersistent* source) override;

    // Frees every image and every top-level object; fields, display names and tables stay.
    void Clear();
    // Appends a top-level object, owned by the document from then on (its image list is the
    // caller's to set).
    void Add(TSeStyleObject* styleObject);
    // Takes the object out of the list without freeing it: the caller owns it.
    void Remove(TSeStyleObject* styleObject);
    // Swaps the positions of two objects of the list; raises EListError when one is not in it.
    void Exchange(TSeStyleObject* styleObject1, TSeStyleObject* styleObject2);

    int Count() const { return int(FObjects.size()); }
    // Nil out of range, and for every index while IsChanging.
    TSeStyleObject* GetObject(int index) const;
    // The first top-level object of the kind; no descent.
    TSeStyleObject* GetObjectByKind(TSeKind kind) const;
    // A name, or a path "Top\Name" (the first object named Name at or below the first top-level
    // object named Top); case is ignored. Nil when nothing matches.
    TSeStyleObject* GetObjectByName(const QString& name) const;
    // The object named "Form", else the first top-level object of kind skForm.
    TSeStyleObject* Form() const;

    // Puts Dest in Source's place in the image list under Source's name, points every link at
    // it again and frees Source. Answers true when done (the list owns Dest from then on);
    // false when Source or Dest is nil, Source is not in the list or Dest already is: nothing
    // changes and Dest stays the caller's.
    bool ReplaceBitmap(TseBitmap* source, TseBitmap* dest);

    // The load entry points clear the document and answer whether the signature was accepted
    // (a missing file answers false and changes nothing). Read errors raise; what was read up to
    // then stays. LoadFromFile raises every error of reading a file it opened as one EReadError:
    // 'Error reading "<file>": the style file is damaged (<reason>)'.
    virtual bool LoadFromStream(TStream& stream);
    virtual bool LoadFromFile(const QString& fileName);
    virtual void SaveToStream(TStream& stream);
    // Writes a temporary file beside FileName that replaces it only when all went well: a
    // failed save leaves the file that was there. An empty name does nothing.
    virtual void SaveToFile(const QString& fileName);

    // Fills colour and font slots from the objects of the usual names.
    void FillColorsAndFonts();
    void ChangeStyleSourceHue(int delta);
    void ChangeStyleSourceBrightness(int delta);
    // Every font of the document: the table's, then each object's and the text objects' state
    // fonts, depth first from each top-level object.
    void ForEachFont(const std::function<void(TFont&)>& apply) const;

    // Fields. Name is the style's name; it hides the component's name.
    const QString& Name() const { return FName; }
    void SetName(const QString& value) override { FName = value; }
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& value) { FVersion = value; }
    const QString& Author() const { return FAuthor; }
    void SetAuthor(const QString& value) { FAuthor = value; }
    const QString& AuthorEMail() const { return FAuthorEMail; }
    void SetAuthorEMail(const QString& value) { FAuthorEMail = value; }
    const QString& AuthorURL() const { return FAuthorURL; }
    void SetAuthorURL(const QString& value) { FAuthorURL = value; }
    bool MobilePlatform() const { return FMobilePlatform; }
    void SetMobilePlatform(bool value) { FMobilePlatform = value; }
    // Not published: carried through reading, writing and Assign only.
    bool RetinaDisplay() const { return FRetinaDisplay; }
    void SetRetinaDisplay(bool value) { FRetinaDisplay = value; }
    const QString& PlatformTarget() const { return FPlatformTarget; }
    void SetPlatformTarget(const QString& value) { FPlatformTarget = value; }
    TStringList& DisplayNames() { return FDisplayNames; }
    const TStringList& DisplayNames() const { return FDisplayNames; }
    void SetDisplayNames(const TStringList& value) { FDisplayNames = value; }
    bool IsChanging() const { return FIsChanging; }
    void SetIsChanging(bool value) { FIsChanging = value; }

    TseBitmapList* Bitmaps() const { return FBitmaps.get(); }
    TSeStyleColors* Colors() const { return FColors.get(); }
    TSeStyleSysColors* SysColors() const { return FSysColors.get(); }
    TSeStyleFonts* Fonts() const { return FFonts.get(); }

private:
    friend class TSeStyleFilter;

    // Clear, read through a filter, reset the client masks; answers whether the signature was
    // accepted.
    bool ReadFrom(TStream& stream);
    // After a load: the first skClient object of each top-level tree is drawn unmasked.
    void ResetClientMasks();

    QString FName = "Untitled";
    QString FAuthorURL;
    QString FVersion = "1.0";
    QString FAuthor;
    QString FAuthorEMail;
    TStringList FDisplayNames;
    bool FMobilePlatform = false;
    bool FRetinaDisplay = false;
    QString FPlatformTarget;
    std::vector<std::unique_ptr<TSeStyleObject>> FObjects;
    std::unique_ptr<TseBitmapList> FBitmaps;
    std::unique_ptr<TSeStyleColors> FColors;
    std::unique_ptr<TSeStyleSysColors> FSysColors;
    std::unique_ptr<TSeStyleFonts> FFonts;
    bool FIsChanging = false;
};
