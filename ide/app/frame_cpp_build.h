#pragma once

#include <QObject>
#include <QPointer>

#include "ide/app/command_ids.h"

namespace movalt::ide {

class CppBuild;
class TCompilDlg;
class TMDIFileApp;
class TMovaltEditFile;

// The C++ commands of the main window: compile (205), make (286) and run (287) of a C++ document
// with the GNU tools, their output in the message window, and the C++ settings (278). A build runs
// while the window stays free; Stop (253) ends it. Whether the tools are there decides whether C++
// documents can be built at all.
class FrameCppBuild : public QObject {
    Q_OBJECT
public:
    explicit FrameCppBuild(TMDIFileApp& app);
    ~FrameCppBuild() override;

    // Looks for the tools of the settings' tool root again.
    void refreshTools();
    // A new tool root: the paths start again from it, then the tools are looked for.
    void toolRootChanged();

    bool handles(CommandId id) const;
    bool isEnabled(CommandId id) const;
    void run(CommandId id);
    // A build runs: no second build, compile or script run starts meanwhile.
    bool isBuilding() const { return build_ != nullptr; }
    // Ends the build that runs; its tool is killed.
    void stop();

private:
    enum class Goal { Compile, Make, Run };

    TMovaltEditFile* cppDocument() const;
    void start(TMovaltEditFile& window, Goal goal);
    void ended();
    // Run: the built program is started, after a build when the sources are newer.
    void runDocument(TMovaltEditFile& window);
    void startTarget(const TMovaltEditFile& window);

    TMDIFileApp& app_;
    CppBuild* build_ = nullptr;
    Goal goal_ = Goal::Compile;
    QPointer<TMovaltEditFile> window_;
    QPointer<TCompilDlg> box_;
};

}  // namespace movalt::ide
