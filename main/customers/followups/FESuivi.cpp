/*
 * Prints the report of one follow-up: letterhead, title, customer block, summary and comment. The
 * constructor creates the bands and empty labels; QrESuiviBeforePrint fills them and places the
 * letterhead, whose contents depend on the print settings and on the company fields filled in.
 * PlacerActivites and PlacerCoordonnees share one pool of numbered labels, the first passing on
 * through premiereCoordonnee_ the label where the second starts. The comment is cut into records
 * of blocs_, which drive the detail band.
 */
#include "FESuivi.h"

#include "EditionListe.h"
#include "EditionsSuivis.h"
#include "Etiquettes.h"
#include "Formes.h"
#include "LogosEntreprise.h"
#include "MBaseFactDev.h"
#include "MClient.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <QFile>

namespace {

// Size of the label pool: at most 3 activity lines and 9 address lines, 12 in all. Adding a line
// to either list calls for a larger pool, as PlacerCoordonnees drops what does not fit.
constexpr int LignesEntreprise = 12;
constexpr int HauteurLigne = 13;
constexpr int HautTitre = 150;
constexpr int HautClient = 195;
constexpr int GaucheClient = 400;
constexpr int HautResume = 310;

QString ChampEntreprise(const char* Champ)
{
    // Trimming makes a field of spaces count as empty, so it takes no line in the letterhead.
    // QrEntreprise has to be open, which QrESuiviBeforePrint sees to before placing the
    // letterhead.
    return MdBaseFactDev->QrEntreprise.FieldByName(QString::fromLatin1(Champ)).AsString().trimmed();
}

// True when these ten fields are all filled; the fax is not among them. The answer decides in
// PlacerCoordonnees whether ENT_LIEU_DIT and ENT_BP share a line.
bool AdresseComplete()
{
    for (const char* champ :
        {"ENT_ADR1", "ENT_ADR2", "ENT_LIEU_DIT", "ENT_BP", "ENT_CP", "ENT_VILLE", "ENT_TEL", "ENT_PORTABLE", "ENT_MAIL", "ENT_WEB"})
        if (ChampEntreprise(champ).isEmpty())
            return false;
    return true;
}

QString NomLigne(int Ligne)
{
    // Turns a zero-based index into a one-based name: 0 gives LblEntLigne1 and 11 gives
    // LblEntLigne12.
    return QStringLiteral("LblEntLigne") + QString::number(Ligne + 1);
}

} // namespace

TFrmESuivi::TFrmESuivi(TMdClient& Module, const QString& Titre_, bool NoirEtBlanc_)
    : Titre(Titre_)
    , NoirEtBlanc(NoirEtBlanc_)
    , CouleurTitre(QColor(11, 65, 109))
    , md_(Module)
{
    QrESuivi.ReportTitle = Titre;
    DeclarerBlocs(blocs_);
    QrESuivi.DataSet = &blocs_;
    QrESuivi.PrintIfEmpty = true;
    QrESuivi.BeforePrint = [this](TQuickRep&) { QrESuiviBeforePrint(); };

    TQRBand& entete = QrESuivi.AjouterBande(rbPageHeader, QStringLiteral("QrBandTitre"));
    // The summary line starts at 310, so the band is 340 high: 16 for that line and 14 of space
    // under it.
    entete.Height = HautResume + 30;
    PremierePageSeulement(entete, entetes_);
    TQRImage& logo = entete.Ajouter<TQRImage>(QStringLiteral("ImgLogo"));
    logo.Stretch = true;
    logo.Proportional = true;
    TQRShape& filet = entete.Ajouter<TQRShape>(QStringLiteral("ShpFiletEntreprise"));
    filet.Shape = qrsVertLine;
    TQRLabel& nom = entete.Ajouter<TQRLabel>(QStringLiteral("LblEntRaisoc"));
    nom.SetFontSize(12);
    QFont gras = nom.Font();
    gras.setBold(true);
    nom.SetFont(gras);
    nom.SetAutoSize(true);
    // The pool is created without text or position, since how many lines are used and where they
    // go is known only at print time.
    for (int ligne = 0; ligne < LignesEntreprise; ++ligne) {
        TQRLabel& l = entete.Ajouter<TQRLabel>(NomLigne(ligne));
        l.SetFontSize(8);
        l.SetAutoSize(true);
    }
    ConstruireTitre(entete, HautTitre, Titre);
    ConstruireBlocClient(entete, GaucheClient, HautClient);
    TQRLabel& resume = entete.Ajouter<TQRLabel>(QStringLiteral("LblResume"));
    resume.SetBounds(0, HautResume, 0, 16);
    resume.SetFont(gras);
    resume.SetAutoSize(true);
    resume.SetCaption(QStringLiteral("Résumé"));
    TQRLabel& texteResume = entete.Ajouter<TQRLabel>(QStringLiteral("LblCliResume"));
    // After the caption as it prints, in its bold type.
    const int gaucheResume = resume.Width + 8;
    // The width is read once the bold font, automatic sizing and caption are set, so the order
    // above matters. A caption 60 wide puts the text at 68, and the text takes the rest of the
    // band.
    texteResume.SetBounds(gaucheResume, HautResume, int(entete.Width()) - gaucheResume, 16);

    TQRBand& detail = QrESuivi.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 24;
    ConstruireTexteRiche(detail, QStringLiteral("QrRichCommentaire"), blocs_, QStringLiteral("TEXTE"), NoirEtBlanc);
    ConstruirePiedListe(QrESuivi.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

TFrmESuivi::~TFrmESuivi() = default;

void TFrmESuivi::QrESuiviBeforePrint()
{
    // Put back to zero at each preparation, because PremierePageSeulement was given this member to
    // restrict the title band to the first page.
    entetes_ = 0;
    QrESuivi.TopMargin = ParamEdt->WTopMargin();
    QrESuivi.BottomMargin = ParamEdt->WBottomMargin();
    RemplirPiedListe(QrESuivi);
    ColorerTexte(QrESuivi.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc, CouleurTitre);
    RemplirBlocClient(QrESuivi, LireBlocClient(md_.CdsImpSuivi, {"CIVILITE", "CLI_RAISOC", "CLI_LIEUDIT"}));
    blocs_.EmptyDataSet();
    AjouterBlocs(blocs_, md_.CdsImpSuivi.FieldByName(QStringLiteral("CLI_COM")).AsString());
    // The summary comes from the current follow-up and not from the print table; with TblSuiviCli
    // closed it is printed blank.
    if (auto* resume = QrESuivi.Composant<TQRLabel>(QStringLiteral("LblCliResume")))
        resume->SetCaption(md_.TblSuiviCli.Active() ? md_.TblSuiviCli.FieldByName(QStringLiteral("CLI_RESUME")).AsString() : QString());

    // Both queries are reopened before the letterhead is placed: the company's name and address
    // are read from QrEntreprise, the activity lines from QrPrefixe2.
    donnees::Rouvrir(MdBaseFactDev->QrEntreprise);
    donnees::Rouvrir(MdBaseFactDev->QrPrefixe2);
    TQRImage* logo = QrESuivi.Composant<TQRImage>(QStringLiteral("ImgLogo"));
    // TailleLogo is virtual and is called here rather than in the constructor, where a call would
    // reach the base version even for the PDF twin.
    logo->SetBounds(0, 0, TailleLogo().width(), TailleLogo().height());
    const QString fichier = FichierLogoEntreprise();
    // The tests run from left to right, so loading is tried only when the setting asks for a logo
    // and its file exists. A failed load hides the image as well.
    if (!ParamEdt->WLogoEntreprise() || !QFile::exists(fichier) || !logo->LoadFromFile(fichier))
        SupprimerLogo();
    if (!ParamEdt->WBlockAdresse()) {
        SupprimerEntete();
        return;
    }
    // With a logo 97 wide the text starts at 109 and the vertical rule at 101, leaving 5 between
    // the rule, 3 wide, and the text. Without a logo the text starts at 0 and the rule is
    // disabled.
    const int gauche = logo->Enabled ? TailleLogo().width() + 12 : 0;
    TQRShape* filet = QrESuivi.Composant<TQRShape>(QStringLiteral("ShpFiletEntreprise"));
    filet->SetBounds(gauche - 8, 0, 3, TailleLogo().height());
    filet->Enabled = logo->Enabled;
    // The inner call has to run first: it returns the height where the address starts and sets
    // premiereCoordonnee_, which the outer call reads.
    PlacerCoordonnees(gauche, PlacerActivites(gauche));
}

void TFrmESuivi::SupprimerLogo()
{
    QrESuivi.Composant<TQRImage>(QStringLiteral("ImgLogo"))->Enabled = false;
}

void TFrmESuivi::SupprimerEntete()
{
    QrESuivi.Composant<TQRShape>(QStringLiteral("ShpFiletEntreprise"))->Enabled = false;
    QrESuivi.Composant<TQRLabel>(QStringLiteral("LblEntRaisoc"))->Enabled = false;
    for (int ligne = 0; ligne < LignesEntreprise; ++ligne)
        QrESuivi.Composant<TQRLabel>(NomLigne(ligne))->Enabled = false;
}

int TFrmESuivi::PlacerActivites(int Gauche)
{
    TQRLabel* nom = QrESuivi.Composant<TQRLabel>(QStringLiteral("LblEntRaisoc"));
    nom->Enabled = true;
    nom->SetCaption(ChampEntreprise("ENT_RAISOC"));
    QStringList activites;
    for (const char* champ : {"ENTETE_FACT_LIG1", "ENTETE_FACT_LIG2", "ENTETE_FACT_LIG3"}) {
        const QString texte = MdBaseFactDev->QrPrefixe2.FieldByName(QString::fromLatin1(champ)).AsString().trimmed();
        if (!texte.isEmpty())
            activites << texte;
    }
    // The name sits in the middle of the logo's height when few activity lines follow it.
    const int hauteur = 20 + HauteurLigne * int(activites.size());
    nom->Left = Gauche;
    // Worked for a logo 94 high: two activity lines give a height of 46, so the name goes to (94 -
    // 46) / 2 - 20 = 4 and the lines start at 24. Three lines give 59 and a result of -3, which is
    // raised to 0 so that the name stays inside the band.
    nom->Top = std::max(0, (TailleLogo().height() - hauteur) / 2 - 20);
    int haut = nom->Top + 20;
    int ligne = 0;
    for (const QString& texte : activites) {
        TQRLabel* l = QrESuivi.Composant<TQRLabel>(NomLigne(ligne++));
        QFont italique = l->Font();
        italique.setItalic(true);
        // Labels are reused from one preparation to the next, and this one may have carried the
        // underlined web address before.
        italique.setUnderline(false);
        l->SetFont(italique);
        l->SetCaption(texte);
        l->SetBounds(Gauche, haut, l->Width, HauteurLigne);
        l->Enabled = true;
        haut += HauteurLigne;
    }
    // The number of labels taken is also the index of the next free one: after two activities the
    // address starts with index 2, LblEntLigne3.
    premiereCoordonnee_ = ligne;
    return haut;
}

int TFrmESuivi::PlacerCoordonnees(int Gauche, int Haut)
{
    const QString tel = ChampEntreprise("ENT_TEL");
    const QString fax = ChampEntreprise("ENT_FAX");
    const QString bp = ChampEntreprise("ENT_BP");
    const bool complete = AdresseComplete();
    QString telephone;
    // Both numbers share one line, a fax alone gets its own wording, and with neither the text
    // stays empty and is skipped below.
    if (!tel.isEmpty())
        telephone = QStringLiteral("Téléphone : ") + tel + (fax.isEmpty() ? QString() : QStringLiteral(" - Fax : ") + fax);
    else if (!fax.isEmpty())
        telephone = QStringLiteral("Fax ") + fax;
    const QString lieuDit = ChampEntreprise("ENT_LIEU_DIT");
    // Puts the prefix only before a real value; a prefix on its own would make the text non-empty
    // and print a bare caption.
    const auto suite = [](const QString& Prefixe, const QString& Valeur) { return Valeur.isEmpty() ? QString() : Prefixe + Valeur; };
    // Each pair holds a text and whether it is underlined, in printing order. With a complete
    // address the third entry joins the two fields with a dash and the fourth is empty; otherwise
    // each has its own entry, and an empty one leaves no gap.
    const std::pair<QString, bool> lignes[] = {{ChampEntreprise("ENT_ADR1"), false}, {ChampEntreprise("ENT_ADR2"), false},
        {complete ? lieuDit + QStringLiteral(" - ") + bp : lieuDit, false}, {complete ? QString() : bp, false},
        {(ChampEntreprise("ENT_CP") + QLatin1Char(' ') + ChampEntreprise("ENT_VILLE")).trimmed(), false}, {telephone, false},
        {suite(QStringLiteral("Portable  "), ChampEntreprise("ENT_PORTABLE")), false},
        {suite(QStringLiteral("Courriel "), ChampEntreprise("ENT_MAIL")), false},
        {suite(QStringLiteral("Internet "), ChampEntreprise("ENT_WEB")), true}};
    int ligne = premiereCoordonnee_;
    int haut = Haut;
    for (const auto& [texte, souligne] : lignes) {
        // A skipped entry uses neither a label nor height, so the lines stay packed. Starting at
        // 50, two filled entries around an empty one land at 50 and 63.
        if (texte.isEmpty() || ligne >= LignesEntreprise)
            continue;
        TQRLabel* l = QrESuivi.Composant<TQRLabel>(NomLigne(ligne++));
        QFont police = l->Font();
        police.setItalic(false);
        police.setUnderline(souligne);
        l->SetFont(police);
        l->SetCaption(texte);
        l->SetBounds(Gauche, haut, l->Width, HauteurLigne);
        l->Enabled = true;
        haut += HauteurLigne;
    }
    // Disables the rest of the pool, whose labels could still show lines from an earlier
    // preparation.
    for (; ligne < LignesEntreprise; ++ligne)
        QrESuivi.Composant<TQRLabel>(NomLigne(ligne))->Enabled = false;
    return haut;
}
