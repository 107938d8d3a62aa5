/*
 * Gives the controls of a form the add-on's look and binds its queries to the add-on's connection.
 * A table of rules drives the work: a rule pairs a class test with a list of property settings
 * and, where fixed values are not enough, a follow-up function that looks at the control's name,
 * text or columns. StylerComplement is the way in for screens; it notes the open queries, runs
 * InitComposant over the form's descendants, then opens those queries again. InitComposant asks
 * ReglesDe for the rules of each object, which are worked out once per class and kept for the rest
 * of the run. For one object the order is fixed: settings, follow-up, next rule, and last the
 * query binding or the widget's appearance.
 */
#include "UComponentsFiche.h"

#include "AdvEdit.h"
#include "ComposantsComplement.h"
#include "CouleursComplement.h"
#include "Query.h"
#include "UComponents.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <typeindex>
#include <unordered_map>

namespace {

// The test is a dynamic_cast, so an object of a derived class passes the test of its base class
// too. One control can therefore collect several rules, and the order of the table decides which
// is applied last.
template <class T> bool EstDe(const QObject& Composant)
{
    return dynamic_cast<const T*>(&Composant) != nullptr;
}

// Wraps the colour in a QVariant so that it can stand in a settings list beside booleans, numbers
// and texts.
QVariant W(int Valeur)
{
    return CouleurWindows(Valeur);
}

// These constants are initialised at program start, in the order they are written. ReglagesEdit
// and ReglagesRadio copy their values during that same phase, so the constants must stay above
// both lists; moved below, they would be copied while still empty.
const QVariant Blanc = Couleurs::Blanc();
const QVariant Noir = Couleurs::Noir();
const QVariant Aucune = QVariant::fromValue(Couleurs::Aucune());
const QVariant Argent = Couleurs::Argent();

// Lets a name match whatever its letter case: "LblTitle" and "lblTitle" both become "LBLTITLE".
// The literals compared with the result must therefore be written in capitals, or they never
// match.
QString NomMajuscules(const QObject& Composant)
{
    return Composant.objectName().toUpper();
}

// The tiles of the menu screens, compared letter case counting.
constexpr std::array<const char*, 52> NomsTuiles{"BtnParametrage", "BtnParametrage_Appli", "BtnParametrageMessagerie", "BtnExercice", "BtnParamTVA",
    "BtnTaux", "BtnContFormPro", "BtnACRE", "BtnPosteTreso", "BtnBanque", "BtnUnite", "BtnCatJur", "BtnCodePostaux", "BtnTypeSuivi", "BtnFamille",
    "BtnSousFamille", "BtnEcoPart", "BtnEcheancePai", "BtnModePaiement", "BtnArticlesPrestations", "BtnGestionDeStock", "BtnGestionClients",
    "BtnGestionContacts", "BtnMnuHistoriqueClient", "BtnMnuExporterCli", "BtnMnuImporterCli", "BtnMnuNote", "BtnMnuCarte", "BtnMnuMailCli",
    "BtnMnuPrepaDeclaTVA", "BtnMnuPrepaAcompteTVA", "BtnMnuRapportParTauxTVA", "BtnMnuRapportDetailleTVA", "BtnMntGrandLivre", "BtnMnuBordereauxChq",
    "BtnMnuChargesSociales", "BtnMnuReglementChargesSoc", "BtnMnuJournaux", "BtnMnuResultatCA", "BtnPlanComptable", "BtnMnuRecettes",
    "BtnMnuDepenses", "BtnMnuLivreTreso", "BtnMnuReglementEnAtt", "BtnMnuReglementseffectues", "BtnMnuVirement", "BtnBordereauRemiseChq",
    "BtnMnuGestionChargesSociales", "BtnMnuGestionRgltChargesSoc", "BtnMnuGestListeAttestations", "BtnMnuGestResultatCA", "BtnMnuGestAttestationSP"};

// The light grey bands, compared upper-cased.
constexpr std::array<const char*, 32> NomsBandes{"ADVPANELBTNHAUT", "ADVPANELBTNBAS", "PNLSEPARATION", "PNLPCHIFFRESCLES", "PNLCHIFFRESCLESFACT",
    "PNLCHRGMOISGLOBAL1", "PNLCHRGMOISGLOBAL3", "PNLCHRGANNEEGLOBAL1", "PNLCHRGANNEEGLOBAL3", "PNLFACTENATTENTE1", "PNLFACTENATTENTE3",
    "PNLFACTENATTENTE5", "PNLCHIFFRESCLES1", "PNLCHIFFRESCLES3", "PNLCHIFFRESCLES5", "PNLTOPCLIENTS1", "PNLTOPCLIENTS3", "PNLTOPCLIENTS5",
    "PNLTOPARTICLES1", "PNLTOPARTICLES3", "PNLTOPARTICLES5", "PNLCOMPTACHARGESMOIS1", "PNLCOMPTACHARGESMOIS3", "PNLCOMPTACHARGESMOIS5",
    "PNLCOMPTACHARGESANNEE1", "PNLCOMPTACHARGESANNEE3", "PNLCOMPTACHARGESANNEE5", "PNLCPTTRESO1", "PNLCPTTRESO3", "PNLTVA1", "PNLTVA3",
    "PNLRECHERCHE"};

// The comparison is exact, so the caller passes the name in the form the list uses: as it stands
// for NomsTuiles, upper-cased for NomsBandes. The size declared for an array must equal its number
// of names. A larger size leaves null entries at the end, which compare equal to an empty name, so
// every unnamed control would be taken for a member of the list.
template <std::size_t N> bool Parmi(const std::array<const char*, N>& Noms, const QString& Nom)
{
    return std::any_of(Noms.begin(), Noms.end(), [&](const char* n) { return Nom == QLatin1String(n); });
}

// A is taken by value, so a shared list such as ReglagesEdit is copied and stays as it was for the
// other rule that uses it. The settings of B end up after those of A.
std::vector<Reglage> Concat(std::vector<Reglage> A, const std::vector<Reglage>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

// Rules 12 and 13.
const std::vector<Reglage> ReglagesEdit{{"AutoSize", false}, {"AutoSelect", false}, {"ParentColor", false}, {"ParentFont", false},
    {"Transparent", true}, {"DisabledTextColor", Aucune}, {"EditorEnabled", true}, {"Flat", true}, {"ShowFocusBorder", true},
    {"FontName", QStringLiteral("Segoe UI")}, {"FontColor", W(4732981)}, {"ReturnIsTab", true}, {"ShowError", false},
    {"EmptyTextStyle", QStringLiteral("italic")}, {"EmptyTextFocused", true}, {"BorderColor", W(11250603)}, {"FocusBorderColor", W(7697867)},
    {"DisabledColor", Argent}, {"FocusColor", Blanc}, {"Color", Blanc}, {"FocusFontColor", W(4732981)}};

// The rule for plain panels has no settings of its own, so this background is all they receive:
// one colour for the panel named PNLTOOLBAR, in whatever letter case, and white for the others.
void SuitePanel(QObject& c)
{
    Regler(c, "Color", NomMajuscules(c) == QLatin1String("PNLTOOLBAR") ? W(7697867) : Blanc);
}

// Builds one list from the button's name and caption and applies it at the end. For example,
// "BtnTaux" without a caption is a tile: not transparent, filled with W(7697867), images from
// VILAqua. "BtnRetourListe" with a caption is not: transparent, white, images from VILBlack, black
// text and the image index of the return button.
void SuiteGlowButton(QObject& c)
{
    // The name is passed as it stands, so "btnTaux" is not recognised as a tile although "BtnTaux"
    // is. Renaming a menu button means changing NomsTuiles as well.
    const bool tuile = Parmi(NomsTuiles, c.objectName());
    // A tile is filled with the same colour as its borders, so no outline shows around it; on
    // other buttons that colour stands out as a frame on white.
    const QVariant fond = tuile ? W(7697867) : Blanc;
    std::vector<Reglage> reglages{{"Transparent", !tuile}};
    for (const char* p : {"BorderColor", "BorderColorChecked", "BorderColorCheckedHot", "BorderColorFocused"})
        reglages.push_back({p, W(7697867)});
    // Both ends of each gradient, and the mirrored lower half, get the same colour, so the button
    // is a flat area in each of its states: at rest, hot, down, checked or disabled. A property
    // left out here would keep its former colour and show up in one state only.
    for (const char* p : {"Color", "ColorTo", "ColorChecked", "ColorCheckedTo", "ColorDisabled", "ColorDisabledTo", "ColorDown", "ColorDownTo",
             "ColorHot", "ColorHotTo", "ColorMirror", "ColorMirrorTo", "ColorMirrorHot", "ColorMirrorHotTo", "ColorMirrorDown", "ColorMirrorDownTo",
             "ColorMirrorChecked", "ColorMirrorCheckedTo"})
        reglages.push_back({p, fond});
    reglages.insert(reglages.end(), {{"BorderColorDown", W(7697867)}, {"BorderColorHot", W(7697867)}, {"Images", QStringLiteral("VILAqua")}});
    // A caption calls for the black images and black text, on a tile as well. The list then names
    // Images twice, VILAqua first and VILBlack after it, so this block must stay below the
    // insertion above for the later value to come last. A button without a caption keeps VILAqua
    // and its own font colour.
    if (auto* bouton = qobject_cast<QAbstractButton*>(&c); bouton && !bouton->text().isEmpty())
        reglages.insert(reglages.end(), {{"Images", QStringLiteral("VILBlack")}, {"FontColor", Noir}});
    // Only the first nine characters are compared, which is the length of "BTNRETOUR", so names
    // with a suffix match too. If the literal changes, the 9 must change with it.
    if (NomMajuscules(c).left(9) == QLatin1String("BTNRETOUR"))
        reglages.push_back({"ImageIndex", ImagesComplement::IndexRetourListe});
    Regler(c, reglages);
}

// Splits the panels in two by name. A band gets its grey background and nothing else, so its
// caption keeps the settings it was built with; any other panel becomes white with a black Segoe
// UI caption on white.
void SuiteAdvPanel(QObject& c)
{
    if (Parmi(NomsBandes, NomMajuscules(c))) {
        Regler(c, "Color", W(16119285));
        return;
    }
    Regler(c, {{"CaptionColor", Blanc}, {"CaptionFontColor", Noir}, {"CaptionFontName", QStringLiteral("Segoe UI")}, {"Color", Blanc}});
}

// Title labels are found by name, the note on mandatory fields by its text. The text is read once,
// at the time of the pass, so a label that receives this wording later keeps the ordinary colour.
void SuiteLabel(QObject& c)
{
    const bool titre = NomMajuscules(c) == QLatin1String("LBLTITLE");
    // The cast gives null for an object that is no QLabel; the test on the next line then yields
    // false without reading a text.
    const auto* label = qobject_cast<const QLabel*>(&c);
    const bool obligatoires = label && label->text().toUpper() == QLatin1String("* CHAMPS OBLIGATOIRES");
    Regler(c, {{"FontColor", titre ? W(14609908) : W(4732981)}, {"Color", titre ? W(7697867) : Blanc}});
    // Must come after the general font colour, which would otherwise replace the red. Only the
    // font colour changes; the background chosen above stays.
    if (obligatoires)
        Regler(c, "FontColor", Couleurs::Rouge());
}

// The columns are objects with settings of their own, so the rule's settings on the combo box do
// not reach them. Only the columns present at the time of the pass are styled; with none, the loop
// does nothing.
void SuiteLookup(QObject& c)
{
    for (TColonneGrille* colonne : TColonneGrille::De(c))
        Regler(*colonne,
            {{"AutoSize", false}, {"FontName", QStringLiteral("Segoe UI")}, {"TitleFontName", QStringLiteral("Segoe UI")},
                {"TitleAlignment", QStringLiteral("center")}, {"TitleVerticalAlignment", QStringLiteral("center")},
                {"TitleOrientation", QStringLiteral("horizontal")}, {"Color", Blanc}, {"FixedColor", W(5258782)}, {"FixedColorTo", Aucune},
                {"TitleFontColor", Blanc}});
}

// Completes the settings with calls on the grid itself and on its columns. The static_cast checks
// nothing: it holds because this function is attached only to the rule whose test is
// EstDe<TDBAdvGrid>. Attached to another rule, it would treat a foreign object as a grid.
void SuiteGrille(QObject& c)
{
    auto& grille = static_cast<TDBAdvGrid&>(c);
    grille.setShowGrid(true);
    // The two scroll bar policies carry out on the Qt widget what the rule's "ScrollBars" setting,
    // "vertical", asks for: never a horizontal bar, and a vertical one only when the rows do not
    // fit.
    grille.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grille.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grille.setAlternatingRowColors(true);
    // "T" and "F" are the texts a check box column takes for checked and unchecked. The rule for
    // TDBAdvOfficeCheckBox uses the same pair, so the two must change together.
    for (TColonneGrille* colonne : TColonneGrille::De(grille))
        Regler(*colonne,
            {{"CheckTrue", QStringLiteral("T")}, {"CheckFalse", QStringLiteral("F")}, {"FontName", QStringLiteral("Segoe UI")},
                {"HeaderFontName", QStringLiteral("Segoe UI")}, {"HeaderFontBold", true}, {"ShowBands", true}});
}

// Reached only through the TAdvSpinEdit rule, which is what makes the unchecked cast to QSpinBox
// valid. The calls set directly on the widget the centring that the rule also lists as a setting.
void SuiteSpin(QObject& c)
{
    static_cast<QSpinBox&>(c).setAlignment(Qt::AlignCenter);
    static_cast<QSpinBox&>(c).setButtonSymbols(QAbstractSpinBox::UpDownArrows);
}

// Shared by the rules of both radio button classes, so a change here affects the two alike.
const std::vector<Reglage> ReglagesRadio{
    {"ParentColor", false}, {"ParentFont", false}, {"FontName", QStringLiteral("segoe UI")}, {"FontColor", W(4732981)}, {"Color", Blanc}};

} // namespace

// Each entry holds a name, a class test, settings and, for some, a follow-up. To style a new
// class, add an entry; if the class derives from one already listed, place it after its base so
// that its own values are applied last. An entry with no settings still counts as a match, which
// InitComposant relies on for queries.
const std::vector<RegleComposant>& ReglesComposants()
{
    // Built at the first call and kept until the program ends. ReglesDe stores pointers to the
    // elements, so the vector must stay const: adding an entry at run time could move them and
    // leave those pointers dangling.
    static const std::vector<RegleComposant> regles{
        // The connection is the pass's own: InitComposant binds the query itself.
        {"UInitFDQuery", EstDe<TQuery>, {}},
        {"UCAdvDBLookupComboBox", EstDe<TAdvDBLookupComboBox>,
            {{"AutoSelect", false}, {"AutoSize", false}, {"BevelInner", QStringLiteral("raised")}, {"BorderStyle", QStringLiteral("single")},
                {"BorderColor", Aucune}, {"EnabledLook", true}, {"DropDown", true}, {"DropDownType", QStringLiteral("user")}, {"EditorEnabled", true},
                {"FontName", QStringLiteral("Segoe UI")}, {"GridColumnSizing", true}, {"GridLines", true}, {"ShowGridTitleRow", true},
                {"LookupColumn", 0}, {"LookupInAllColumns", true}, {"LookupLoad", QStringLiteral("onNeed")}, {"LookupFromFirstChar", true},
                {"ParentCustomHint", true}, {"Ctl3D", true}, {"ParentCtl3D", false}, {"Color", Blanc}, {"DisabledColor", Argent},
                {"DropColor", Blanc}, {"FocusColor", Blanc}, {"HeaderColor", QVariant(Couleurs::FaceBouton())}, {"HoverColor", W(1071537)},
                {"HoverFontColor", Blanc}, {"SelectionColor", W(5258782)}, {"SelectionTextColor", Blanc}},
            SuiteLookup},
        {"UCPanel", EstDe<TPanel>, {}, SuitePanel},
        {"UCCategoryButtons", EstDe<TCategoryButtons>,
            {{"FontName", QStringLiteral("segoe UI")}, {"FontColor", Noir}, {"Images", QStringLiteral("VILBlack")}, {"Color", W(13093283)},
                {"HotButtonColor", W(7697867)}}},
        {"UCSplitView", EstDe<TSplitView>,
            {{"AnimationDelay", 10}, {"AnimationStep", 100}, {"UseAnimation", true}, {"DisplayMode", QStringLiteral("docked")},
                {"CloseStyle", QStringLiteral("compact")}, {"DockSite", false}, {"UseDockManager", true}, {"FullRepaint", true},
                {"Color", W(13093283)}}},
        {"UCADVGlowButton", EstDe<TAdvGlowButton>, {{"AppearanceInUse", true}}, SuiteGlowButton},
        {"UCAdvPanel", EstDe<TAdvPanel>, {}, SuiteAdvPanel},
        {"UCLabel", EstDe<TLabel>, {{"FontName", QStringLiteral("Segoe UI")}, {"Transparent", true}}, SuiteLabel},
        {"UCADVSmoothTabPager", EstDe<TAdvSmoothTabPager>, {{"TabLine", true}, {"Transparent", true}, {"TabHeight", 0}}},
        {"UCADVSmoothTabPage", EstDe<TAdvSmoothTabPage>,
            {{"TabFontName", QStringLiteral("Segoe UI")}, {"TabFontBold", true}, {"TabFontColor", W(4732981)}, {"Color", Blanc}, {"ColorTo", Blanc},
                {"ColorMirror", Blanc}, {"ColorMirrorTo", Blanc}, {"BorderColor", Blanc}, {"GlowGradientColor", Blanc}, {"GlowRadialColor", Blanc},
                {"TabBevelColor", Blanc}, {"TabBevelColorDisabled", Blanc}, {"TabBevelColorDown", Blanc}, {"TabBevelColorHot", Blanc},
                {"TabBevelColorSelected", Blanc}, {"TabColor", Blanc}, {"TabColorDisabled", Blanc}, {"TabColorDown", Blanc}, {"TabColorHot", Blanc},
                {"TabColorSelected", Blanc}, {"TabTextColorSelected", W(4732981)}, {"TabTextColorHot", W(4732981)},
                {"TabTextColorDisabled", W(4732981)}}},
        {"UCDBText", EstDe<TDBText>,
            {{"FontName", QStringLiteral("Segoe UI")}, {"FontBold", true}, {"FontColor", W(5258782)}, {"Color", Blanc}, {"Transparent", false},
                {"AutoSize", false}}},
        {"UCAdvEdit", EstDe<TAdvEdit>, ReglagesEdit},
        {"UCAdvDBEdit", EstDe<TDBAdvEdit>, Concat(ReglagesEdit, {{"ClearFieldOnInsert", false}})},
        {"UCToogleSwitch", EstDe<TToggleSwitch>,
            {{"StateCaptionVisible", false}, {"StateCaptionOn", QStringLiteral("On")}, {"StateCaptionOff", QStringLiteral("Off")}, {"Color", Blanc},
                {"DisabledColor", W(16119285)}}},
        {"UCAdvDBGrid", EstDe<TDBAdvGrid>,
            {{"ActiveCellShow", false}, {"ActiveRowShow", true}, {"ActiveRowColor", W(10460911)}, {"ActiveCellColor", W(11565130)},
                {"ActiveCellColorTo", W(11565130)}, {"ThemeAdapt", true}, {"Bands", true}, {"BandPrimaryLength", 1}, {"BandSecondaryLength", 1},
                {"BandPrimaryColor", Blanc}, {"BandSecondaryColor", W(16119285)}, {"BevelInner", QStringLiteral("none")},
                {"BevelOuter", QStringLiteral("none")}, {"BorderStyle", QStringLiteral("none")}, {"Flat", true},
                {"FontName", QStringLiteral("Segoe UI")}, {"FontColor", Noir}, {"FixedLineWidth", 1}, {"GridLineWidth", 1},
                {"BorderColor", W(11250603)}, {"FixedLineColor", W(11250603)}, {"GridLineColor", W(13948116)}, {"DisabledFontColor", Argent},
                {"GradientColorFrom", Blanc}, {"GradientColorTo", W(14079702)}, {"HintColor", QVariant(Couleurs::FondBulle())},
                {"ShowCellHints", true}, {"ShowLargeTextHints", true}, {"ScrollBars", QStringLiteral("vertical")}, {"ScrollProportional", true},
                {"ScrollFlat", true}, {"RefreshAfterDelete", true}, {"RefreshAfterInsert", true}, {"SelectionTextColor", Noir},
                {"FixedColorFrom", Blanc}, {"FixedColorTo", Blanc}, {"FixedColorMirrorFrom", Blanc}, {"FixedColorMirrorTo", Blanc},
                {"FixedColorHotFrom", Blanc}, {"FixedColorHotTo", Blanc}, {"FixedColorHotMirrorFrom", Blanc}, {"FixedColorHotMirrorTo", Blanc},
                {"FixedColorDownFrom", Blanc}, {"FixedColorDownTo", Blanc}, {"FixedColorDownMirrorFrom", Blanc}, {"FixedColorDownMirrorTo", Blanc},
                {"FixedBorderHotColor", Blanc}, {"FixedBorderDownColor", Blanc}, {"Color", Blanc}},
            SuiteGrille},
        {"UCADVGroupBox", EstDe<TAdvGroupBox>,
            {{"BorderStyle", QStringLiteral("single")}, {"RoundEdges", true}, {"Transparent", true}, {"CaptionPosition", QStringLiteral("topLeft")},
                {"CaptionFontName", QStringLiteral("Segoe UI")}, {"CaptionFontBold", true}, {"FontName", QStringLiteral("Segoe UI")},
                {"FontColor", Noir}, {"CheckBoxThemed", true}, {"Color", Blanc}}},
        {"UCGroupBox", EstDe<TGroupBox>, {{"FontName", QStringLiteral("Segoe UI")}, {"Color", W(12895944)}}},
        {"UCAdvDBPlannerDatePicker", EstDe<TDBPlannerDatePicker>,
            {{"AutoSelect", true}, {"AutoSize", false}, {"BevelInner", QStringLiteral("raised")}, {"BorderStyle", QStringLiteral("single")},
                {"EditorEnabled", true}, {"ShowFocusBorder", true}, {"FontName", QStringLiteral("Segoe UI")}, {"FontColor", W(4474440)},
                {"HideCalendarAfterSelection", true}, {"HideSelection", true}, {"BorderColor", Aucune}, {"FlatLineColor", W(11250603)},
                {"FocusBorderColor", W(1071537)}, {"Color", Blanc}, {"FocusColor", Blanc}, {"FocusFontColor", W(3881787)}, {"ButtonColor", Blanc},
                {"ButtonColorDown", W(14925219)}, {"ButtonColorHot", W(15917525)}, {"ButtonTextColor", W(4474440)},
                {"ButtonTextColorDown", W(2303013)}, {"ButtonTextColorHot", W(2303013)}},
            [](QObject& c) {
                // Ten characters are just enough for a date with a four-digit year, such as
                // 31/12/2025.
                static_cast<TDBPlannerDatePicker&>(c).setMaxLength(10);
                // The calendar is a separate object reached through the picker, so it gets a list
                // of its own, and it must exist by the time of the pass because the pointer is
                // dereferenced unchecked. The names are read by position: the days run from Monday
                // to Sunday, the months from January to December, and neither list may be
                // reordered or shortened.
                Regler(*static_cast<TDBPlannerDatePicker&>(c).Calendar,
                    {{"AutoUpdate", true}, {"HintNextMonth", QStringLiteral("Mois suivant")}, {"HintPrevMonth", QStringLiteral("Mois précédent")},
                        {"HintPrevYear", QStringLiteral("Année précédente")}, {"HintNextYear", QStringLiteral("Année suivante")}, {"Line3D", true},
                        {"DayNames",
                            QStringList{QStringLiteral("Lun."), QStringLiteral("Mar."), QStringLiteral("Mer."), QStringLiteral("Jeu."),
                                QStringLiteral("Ven."), QStringLiteral("Sam."), QStringLiteral("Dim.")}},
                        {"MonthNames",
                            QStringList{QStringLiteral("Janv."), QStringLiteral("Fév."), QStringLiteral("Mars"), QStringLiteral("Avr."),
                                QStringLiteral("Mai"), QStringLiteral("Juin"), QStringLiteral("Juil."), QStringLiteral("Aout"),
                                QStringLiteral("Sept."), QStringLiteral("Oct."), QStringLiteral("Nov."), QStringLiteral("Dec.")}},
                        {"ShowDaysBefore", true}, {"ShowDaysAfter", true}, {"ShowSelectors", true}, {"ShowSelection", true},
                        {"TodayFormat", QStringLiteral("\"Today\" DDD/mm, YYYY")}, {"StartDay", 1}, {"Color", Blanc},
                        {"DateSelectBorderColor", W(1071537)}, {"DateSelectColor", W(1071537)}, {"InverseColor", W(1071537)},
                        {"SelectColor", W(1071537)}, {"WeekendColor", W(1071537)}, {"SelectFontColor", Blanc}, {"GradientStartColor", W(16119285)},
                        {"GradientEndColor", W(16119285)}, {"InactiveColor", W(14737632)}, {"LineColor", W(14737632)}, {"TextColor", Noir},
                        {"TodayLineColor", Noir}, {"HeaderColor", Aucune}});
            }},
        {"UADVComboBox", EstDe<TAdvComboBox>,
            {{"AutoComplete", true}, {"Flat", true}, {"BorderColor", Aucune}, {"DropDownCount", 8}, {"Style", QStringLiteral("dropDown")},
                {"FontName", QStringLiteral("Segoe UI")}, {"FontColor", Noir}, {"ReturnIsTab", true}, {"FocusBorderColor", W(1071537)},
                {"FocusColor", Blanc}, {"Color", Blanc}},
            [](QObject& c) {
                auto& liste = static_cast<QComboBox&>(c);
                // Carries out the "dropDown" style on the Qt widget: the user may type a text as
                // well as pick one from the list.
                liste.setEditable(true);
                // Same number as "DropDownCount" in the settings above; keep the two equal.
                liste.setMaxVisibleItems(8);
            }},
        {"UCRadioButton", EstDe<TRadioButton>, ReglagesRadio},
        {"UCAdvOfficeRadioButton", EstDe<TAdvOfficeRadioButton>, ReglagesRadio},
        {"UCDBADVOfficheCheckBox", EstDe<TDBAdvOfficeCheckBox>,
            {{"Themed", true}, {"ValueChecked", QStringLiteral("T")}, {"ValueUnchecked", QStringLiteral("F")}, {"AllowGrayed", false},
                {"Color", Blanc}, {"FontColor", W(4732981)}}},
        {"UCADVSmoothExpanderPanel", EstDe<TAdvSmoothExpanderPanel>,
            {{"Transparent", true}, {"ShowExpander", true}, {"AnimationFactor", 1}, {"CaptionFontName", QStringLiteral("Segoe UI")},
                {"CaptionFontBold", true}, {"CaptionFontColor", Noir}, {"CaptionColorStart", W(4732981)}, {"CaptionColorEnd", W(4732981)},
                {"Color", Blanc}, {"ColorTo", Blanc}, {"ExpanderBorderColor", Blanc}, {"ExpanderColor", Blanc}, {"ExpanderDownColor", W(7697867)},
                {"ExpanderHoverColor", W(7697867)}}},
        {"UCADVScrollBox", EstDe<TAdvScrollBox>, {{"Transparent", true}, {"Color", Blanc}}},
        {"UActionManager", EstDe<TActionManager>, {}},
        {"UCDBADVOfficeRadioGroup", EstDe<TDBAdvOfficeRadioGroup>,
            {{"Themed", true}, {"Transparent", true}, {"CaptionFontColor", Noir}, {"FontColor", Noir}, {"Color", Blanc}}},
        {"UCADVOfficheCheckBox", EstDe<TAdvOfficeCheckBox>, {{"Themed", true}, {"AllowGrayed", false}, {"Color", Blanc}, {"FontColor", W(4732981)}}},
        {"UCAdvEditBtn", EstDe<TAdvEditBtn>,
            {{"BorderStyle", QStringLiteral("single")}, {"DisabledTextColor", Aucune}, {"EditorEnabled", true}, {"Flat", false},
                {"ShowFocusBorder", true}, {"FontName", QStringLiteral("Segoe UI")}, {"FontColor", W(4732981)}, {"ReturnIsTab", true},
                {"ShowError", false}, {"EmptyTextStyle", QStringLiteral("italic")}, {"EmptyTextFocused", true}, {"ButtonColor", Blanc},
                {"ButtonColorHot", Blanc}, {"ButtonColorDown", Blanc}, {"BorderColor", W(11250603)}, {"FocusBorderColor", W(7697867)},
                {"DisabledColor", Argent}, {"FocusColor", Blanc}, {"Color", Blanc}, {"FocusFontColor", W(4732981)}}},
        {"UCAdvSpinEdit", EstDe<TAdvSpinEdit>,
            {{"AutoSize", false}, {"BorderStyle", QStringLiteral("single")}, {"SpinDirection", QStringLiteral("vertical")},
                {"Alignment", QStringLiteral("center")}, {"EditorEnabled", true}, {"Flat", false}, {"Transparent", false},
                {"FontName", QStringLiteral("Segoe UI")}, {"FontColor", W(4732981)}, {"ReturnIsTab", true}, {"BorderColor", W(11250603)},
                {"FocusBorderColor", W(7697867)}, {"DisabledColor", Argent}, {"FocusColor", Blanc}, {"Color", Blanc}, {"FocusFontColor", W(4732981)}},
            SuiteSpin},
        {"UCAdvSmoothProgressBar", EstDe<TAdvSmoothProgressBar>,
            {{"BackGroundBorderColor", W(11250603)}, {"BackGroundBorderOpacity", 255}, {"BackGroundBorderWidth", 1}, {"ProgressBorderOpacity", 255},
                {"ProgressBorderWidth", 1}, {"ProgressBorderColor", W(7697867)}, {"ProgressColor", W(7697867)}}},
    };
    return regles;
}

namespace {

// The rules of a class, found once: a form holds many controls of few classes, and each control
// brings the inner widgets of its own class (viewports, scroll bars, headers).
const std::vector<const RegleComposant*>& ReglesDe(const QObject& Composant)
{
    // The map is unguarded, so this function belongs to the GUI thread, like the widgets it
    // serves. References to its values stay valid when other classes are added, so a caller may
    // keep the result while further objects are looked up.
    static std::unordered_map<std::type_index, std::vector<const RegleComposant*>> parClasse;
    // typeid on a reference to a polymorphic object gives its actual class, not QObject. Keeping
    // the result per class is right only as long as the tests depend on nothing but the class; a
    // test on a name or a state would apply the first object's answer to all later ones. Such
    // conditions belong in a follow-up function.
    const std::type_index classe(typeid(Composant));
    auto trouve = parClasse.find(classe);
    if (trouve == parClasse.end()) {
        std::vector<const RegleComposant*> siennes;
        for (const RegleComposant& r : ReglesComposants())
            if (r.EstDeClasse(Composant))
                siennes.push_back(&r);
        // An empty list is stored too, so a class without rules, such as an inner scroll bar, goes
        // through the tests only once.
        trouve = parClasse.emplace(classe, std::move(siennes)).first;
    }
    return trouve->second;
}

} // namespace

// Does nothing in the main program, where the connection is null. Otherwise every query of the
// form ends up bound to the add-on's connection, and those that were open are open again.
void StylerComplement(QWidget& Form)
{
    if (ConnexionComplement == nullptr)
        return;
    // Our screens read their data when they are made, before their first showing: what they
    // opened is read again on the add-on's connection.
    std::vector<TQuery*> ouvertes;
    // The open queries must be noted before the pass: UInitFDQuery closes each one, and afterwards
    // nothing would tell which had been open. Queries found closed are bound but stay closed.
    for (TQuery* requete : Form.findChildren<TQuery*>())
        if (requete->Active())
            ouvertes.push_back(requete);
    InitComposant(Form, *ConnexionComplement);
    // The stored pointers are used again here, so nothing in the pass may delete a query of the
    // form.
    for (TQuery* requete : ouvertes)
        requete->Open();
}

// Covers the descendants at every depth but not the form itself, whose own background is left
// alone. Unlike StylerComplement, it leaves every query closed, so a caller that needs data must
// open them afterwards.
void InitComposant(QWidget& Form, TDatabase& Connexion)
{
    // The list is complete before the loop starts. Objects created by a follow-up are not visited
    // in this pass, and a follow-up must not delete an object that is still to come.
    for (QObject* composant : Form.findChildren<QObject*>()) {
        const auto& regles = ReglesDe(*composant);
        // This skip also bypasses the binding at the end of the loop. Queries get through only
        // because the table has an entry for TQuery, empty though it is; without that entry they
        // would keep their former connection.
        if (regles.empty())
            continue;
        // Rules run in table order. When two of them set the same property, the later one is
        // applied last; within a rule the follow-up comes after the settings, so it can refine
        // them for a given name or text.
        for (const RegleComposant* r : regles) {
            Regler(*composant, r->Reglages);
            // Many entries have no follow-up, and an empty one must not be called.
            if (r->Suite)
                r->Suite(*composant);
        }
        // Runs once per object, after all its rules. A query is bound and thereby closed; a widget
        // has its appearance applied when the settings are complete. An object that is neither,
        // such as a grid column, needs nothing more here.
        if (auto* requete = qobject_cast<TQuery*>(composant))
            UInitFDQuery(*requete, Connexion);
        else if (auto* controle = qobject_cast<QWidget*>(composant))
            AppliquerApparence(*controle);
    }
}
