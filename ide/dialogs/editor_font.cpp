/*
 * Converts between the stored font options, with sizes in twips, and Qt fonts in points. The
 * dialog's choice is written to the options first, and the editor's font is then built from them.
 */
#include "ide/dialogs/editor_font.h"

#include <cmath>

#include <QFontDialog>
#include <QFontInfo>

#include "ide/script_editor.h"

namespace movalt::ide {

namespace {
constexpr double twipsPerPoint = 20.0;
}

QFont editorFont(const IdeOptions& options)
{
    QFont font(QString::fromStdString(options.editorFontFace));
    font.setStyleHint(QFont::TypeWriter);
    // Qt takes only point sizes above 0; without one the font keeps its default size.
    if (options.editorFontSize > 0)
        font.setPointSizeF(options.editorFontSize / twipsPerPoint);
    return font;
}

bool chooseEditorFont(IdeOptions& options, ScriptEditor& editor, QWidget* parent)
{
    // The dialog lists the installed families: it offers the one that stands in for the named face.
    QFont shown = editorFont(options);
    shown.setFamily(QFontInfo(shown).family());
    QFontDialog dialog(shown, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    options.editorFontFace = chosen.family().toStdString();
    // Rounded, as Qt sizes may be fractional: 14 points become 280 twips.
    options.editorFontSize = static_cast<int32_t>(std::lround(chosen.pointSizeF() * twipsPerPoint));
    editor.setEditorFont(editorFont(options));
    return true;
}

}  // namespace movalt::ide
