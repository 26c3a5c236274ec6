#include "designer/app/command_texts.h"

#include <map>

#include "toolkit/ui_text.h"

namespace movalt::designer {

namespace {

const std::map<CommandId, platform::UiText>& texts()
{
    static const std::map<CommandId, platform::UiText> table = {
        {CommandId::New, {"&New Dialog", "&Nouvelle boite de dialogue"}},
        {CommandId::Open, {"&Open Dialog", "&Ouvrir un fichier dialogue"}},
        {CommandId::CloseAll, {"Close All", "Tout Fermer"}},
        {CommandId::Save, {"&Save Dialog Ressource", "&Enregistrer la boite de dialogue"}},
        {CommandId::SaveAs, {"&Save as...", "&Enregistrer sous..."}},
        {CommandId::CreateLibrary, {"&Create KZH Librairy", "&Création de la bibliothèque KZH"}},
        {CommandId::Quit, {"Quit", "Quitter"}},
        {CommandId::Test, {"&Check Dialog", "&Tester la bibliothèque"}},
        {CommandId::Edit, {"&Edit Librairy", "&Editer la bibliothèque"}},
        {CommandId::ControlProperties, {"Control &Properties", "&Propriétés du contrôle"}},
        {CommandId::Duplicate, {"Duplicate control", "Dupliquer le contrôle"}},
        {CommandId::Delete, {"Delete control", "Détruire les contrôles"}},
        {CommandId::French, {"Version Française", "Version Française"}},
        {CommandId::English, {"English Version", "English Version"}},
        {CommandId::Pointer, {"Pointer", "Pointeur"}},
        {CommandId::ToolEdit, {"Add Edit control", "Ajouter un Texte Editable"}},
        {CommandId::ToolStatic, {"Add Static Text", "Ajouter un Texte"}},
        {CommandId::ToolNumber, {"Add Number", "Ajouter un Nombre"}},
        {CommandId::ToolRadio, {"Add Radio Button", "Ajouter un Bouton Radio"}},
        {CommandId::ToolGroupBox, {"Add Group Box", "Ajouter un Groupe"}},
        {CommandId::ToolCheckBox, {"Add Check Box", "Ajouter une Case à Cocher"}},
        {CommandId::ToolButton, {"Add Button", "Ajouter un Bouton"}},
        {CommandId::ToolComboBox, {"Add Combo Box", "Ajouter une Boite Combo"}},
        {CommandId::ToolListBox, {"Add List Box", "Ajouter une Liste"}},
        {CommandId::ToolUrl, {"Add Link (URL)", "Ajouter un Lien (URL)"}},
        {CommandId::ToolGauge, {"Add Gauge", "Ajouter une Jauge"}},
        {CommandId::ToolSlider, {"Add Slider", "Ajouter un Curseur"}},
        {CommandId::ToolHorizontalLine, {"Add Horizontal Line", "Ajouter une Ligne Horizontale"}},
        {CommandId::ToolVerticalLine, {"Add Vertical Line", "Ajouter une Ligne Verticale"}},
        {CommandId::ToolFrame, {"Add Static Frame", "Ajouter un Cadre"}},
        {CommandId::ToolRectangle, {"Add Rectangle", "Ajouter un Rectangle"}},
        {CommandId::ToolImage, {"Add Image", "Ajouter une Image"}},
        {CommandId::ToolMovie, {"ADD Movie", "Ajouter un film"}},
        {CommandId::AlignLeft, {"Align Left", "Aligner à Gauche"}},
        {CommandId::AlignRight, {"Align Right", "Aligner à Droite"}},
        {CommandId::AlignTop, {"Align Top", "Aligner en Haut"}},
        {CommandId::AlignBottom, {"Align Bottom", "Aligner en Bas"}},
        {CommandId::GrowWidth, {"Grow to largest (Width)", "Agrandir au plus large"}},
        {CommandId::GrowHeight, {"Grow to largest (Height)", "Agrandir au plus haut"}},
        {CommandId::ShrinkWidth, {"Shrink to smallest (Width)", "Réduire au moins large"}},
        {CommandId::ShrinkHeight, {"Shrink to smallest (Height)", "Réduire au moins haut"}},
        {CommandId::SpreadVertical, {"Align Vertical", "Espacer Verticalement"}},
        {CommandId::SpreadHorizontal, {"Align Horizontal", "Espacer Horizontalement"}},
        {CommandId::CentreHorizontal, {"Horizont Center Align", "Centrer Horizontalement"}},
        {CommandId::CentreVertical, {"Vertical Center Align", "Centrer Verticalement"}},
        {CommandId::About, {"About", "A Propos"}},
        {CommandId::Help, {"Help", "Aide"}},
        {CommandId::HelpIndex, {"Help Index", "Index de l'Aide"}},
    };
    return table;
}

constexpr int32_t id(CommandId command) { return static_cast<int32_t>(command); }

}  // namespace

QString commandText(CommandId command)
{
    return toolkit::uiText(commandTexts(command));
}

platform::UiText commandTexts(CommandId command)
{
    const auto found = texts().find(command);
    if (found == texts().end()) return {};
    return found->second;
}

std::vector<MenuLayout> menuLayout(Language language)
{
    // Each language's Edit menu offers a switch to the other.
    const bool english = language == Language::English;
    using C = CommandId;
    std::vector<MenuLayout> menus;
    menus.push_back({{"&File", "&Fichier"},
                     {id(C::New), id(C::Open), id(C::CloseAll), 0, id(C::Save), id(C::SaveAs), 0,
                      id(C::CreateLibrary), 0, id(C::Quit)}});
    menus.push_back({{"&Edit", "&Edition"},
                     {id(C::Test), id(C::Edit), 0, id(C::ControlProperties), id(C::Duplicate), id(C::Delete), 0,
                      id(english ? C::French : C::English)}});
    menus.push_back({{"&Dialog", "&Contrôles"},
                     {id(C::ToolEdit), id(C::ToolStatic), id(C::ToolNumber), id(C::ToolRadio), id(C::ToolGroupBox),
                      id(C::ToolCheckBox), id(C::ToolButton), id(C::ToolComboBox), id(C::ToolListBox), id(C::ToolUrl),
                      id(C::ToolGauge), id(C::ToolSlider), 0, id(C::ToolHorizontalLine), id(C::ToolVerticalLine),
                      id(C::ToolFrame), id(C::ToolRectangle), 0, id(C::ToolImage), id(C::ToolMovie)}});
    // The two menus list the spreading and the sizes in a different order.
    const std::vector<int32_t> spreadThenSizes{id(C::SpreadVertical), id(C::SpreadHorizontal), 0,
                                               id(C::GrowWidth), id(C::GrowHeight), id(C::ShrinkWidth),
                                               id(C::ShrinkHeight)};
    const std::vector<int32_t> sizesThenSpread{id(C::GrowWidth), id(C::GrowHeight), id(C::ShrinkWidth),
                                               id(C::ShrinkHeight), 0, id(C::SpreadVertical),
                                               id(C::SpreadHorizontal)};
    MenuLayout position{{"&Size and Position", "&Position et Taille"},
                        {id(C::AlignLeft), id(C::AlignRight), id(C::AlignTop), id(C::AlignBottom), 0}};
    const std::vector<int32_t>& middle = english ? spreadThenSizes : sizesThenSpread;
    position.commands.insert(position.commands.end(), middle.begin(), middle.end());
    for (int32_t command : {0, id(C::CentreVertical), id(C::CentreHorizontal)}) position.commands.push_back(command);
    menus.push_back(position);
    menus.push_back({{"&Help", "&Aide"}, {id(C::About), id(C::Help), id(C::HelpIndex)}});
    return menus;
}

const std::vector<int32_t>& fileBar()
{
    using C = CommandId;
    static const std::vector<int32_t> bar{id(C::New), 0, id(C::Open), id(C::Save), id(C::SaveAs), 0,
                                          id(C::Edit), id(C::Test), id(C::CreateLibrary)};
    return bar;
}

const std::vector<int32_t>& toolsBar()
{
    using C = CommandId;
    static const std::vector<int32_t> bar{
        id(C::Pointer), 0, id(C::ToolEdit), id(C::ToolNumber), id(C::ToolStatic), 0, id(C::ToolCheckBox),
        id(C::ToolButton), 0, id(C::ToolGroupBox), id(C::ToolRadio), 0, id(C::ToolComboBox), id(C::ToolListBox), 0,
        id(C::ToolHorizontalLine), id(C::ToolVerticalLine), id(C::ToolFrame), id(C::ToolRectangle), 0,
        id(C::ToolGauge), id(C::ToolSlider), 0, id(C::ToolUrl), 0, id(C::ToolImage), id(C::ToolMovie)};
    return bar;
}

const std::vector<int32_t>& arrangementBar()
{
    using C = CommandId;
    static const std::vector<int32_t> bar{
        id(C::Delete), id(C::Duplicate), 0, id(C::AlignLeft), id(C::AlignRight), id(C::AlignTop), id(C::AlignBottom), 0,
        id(C::SpreadVertical), id(C::SpreadHorizontal), 0, id(C::CentreHorizontal), id(C::CentreVertical), 0,
        id(C::GrowWidth), id(C::ShrinkWidth), id(C::GrowHeight), id(C::ShrinkHeight)};
    return bar;
}

}  // namespace movalt::designer
