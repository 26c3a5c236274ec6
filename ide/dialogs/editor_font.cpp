#include "ide/dialogs/editor_font.h"

#include <cmath>

#include <QFontDialog>

#include "ide/script_editor.h"

namespace movalt::ide {

namespace {
constexpr double twipsPerPoint = 20.0;
}

QFont editorFont(const IdeOptions& options)
{
    QFont font(QString::fromStdString(options.editorFontFace));
    font.setStyleHint(QFont::TypeWriter);
    if (options.editorFontSize > 0)
        font.setPointSizeF(options.editorFontSize / twipsPerPoint);
    return font;
}

bool chooseEditorFont(IdeOptions& options, ScriptEditor& editor, QWidget* parent)
{
    QFontDialog dialog(editorFont(options), parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    options.editorFontFace = chosen.family().toStdString();
    options.editorFontSize = static_cast<int32_t>(std::lround(chosen.pointSizeF() * twipsPerPoint));
    editor.setEditorFont(editorFont(options));
    return true;
}

}  // namespace movalt::ide
