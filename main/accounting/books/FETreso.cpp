/*
 * Builds and runs the treasury book on one report whose shape comes from a TModeleTreso. The
 * constructor creates the bands in order (headers, groups with their detail, summary, page footer)
 * and hooks handlers on them. When the report runs, QrTresoBeforePrint clears the running state
 * and fills the fixed captions and the summary; each detail line then adds its amounts to mois_
 * and compte_, which the group footers print and reset. The handlers find labels by name, so the
 * names in the tables and in the code must match.
 */
#include "FETreso.h"

#include "CouleursEdition.h"
#include "DataSet.h"
#include "EditionListe.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "UClassesParam.h"

#include <vector>

// Both groups, the month breaking on MOIS_LIBAN inside the account. This is the one model that
// puts the expenses before the receipts and colours its balances by the book's result.
const TModeleTreso ModeleTresoComptesMois{"T1", true, true, "MOIS_LIBAN", false, false, true, true, false};
const TModeleTreso ModeleTresoComptes{"T2", true, true, nullptr, false, false, false, false, true};
const TModeleTreso ModeleTresoMois{"T3", false, false, "MOIS", true, true, true, false, true};
// Without groups there is no footer, so the choice of total pattern has no effect here.
const TModeleTreso ModeleTresoSimple{"T4", false, false, nullptr, false, true, false, false, true};

namespace {

const TDessin titre[] = {{"LblTitre", 0, 4, Ajuste, 26, 16, Gras, taLeftJustify, "Livre de Trésorerie"},
    {"LblPeriode", 0, 58, Ajuste, 16, 10, Normal, taLeftJustify, "Période du"}, {"LblDateDebut", 75, 58, Ajuste, 16, 10, Gras},
    {"LblAu", 160, 58, Ajuste, 16, 10, Normal, taLeftJustify, "au"}, {"LblDateFin", 185, 58, Ajuste, 16, 10, Gras}};
const TDessin tousLesComptes[] = {{"LblSousTitre", 0, 34, Ajuste, 18, 11, Gras, taLeftJustify, "Tous les postes de trésorerie"}};
const TDessin unCompte[] = {{"LblBanque", 0, 34, Ajuste, 18, 11, Gras, taLeftJustify}};
const TDessin entreprise[] = {{"LblEntreprise", 0, 4, Ajuste, 16, 10, Gras, taLeftJustify, "Entreprise :"}};

// The two amount columns take these places in the member's order, the balance after them.
constexpr int GaucheMontant1 = 405, GaucheMontant2 = 510, GaucheSolde = 615, LargeurMontant = 100;
// Group totals are written from their sums, never read again from a printed text.
const QString FormatTotalEtroit = QStringLiteral("### ##0.00;-### ##0.00");
// The extra placeholders part off the millions: 1234567.5 reads 1 234 567.50.
const QString FormatTotalLarge = QStringLiteral("### ### ##0.00;-### ### ##0.00");

// The summary's two lines: caption, receipts, expenses, balance.
const TDessin resume[] = {{"LblInitial", 0, 8, 300, 16, 9, Gras, taLeftJustify, "Montant initial sur la période"},
    {"LblInitDepenses", 0, 8, LargeurMontant, 16, 9, Gras, taRightJustify}, {"LblInitRecettes", 0, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblInitSolde", GaucheSolde, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblTresorerie", 0, 30, 300, 16, 10, Gras, taLeftJustify, "TOTAL TRESORERIE"},
    {"LblTotDepenses", 0, 30, LargeurMontant, 16, 10, Gras, taRightJustify}, {"LblTotRecettes", 0, 30, LargeurMontant, 16, 10, Gras, taRightJustify},
    {"LblTotSolde", GaucheSolde, 30, LargeurMontant, 16, 10, Gras, taRightJustify}};

// The PDF member's fonts.
const TPolice policesPdf[] = {{"LblTitre", 14}, {"LblSousTitre", 10}, {"LblBanque", 10}, {"LblInitial", 8}, {"LblTresorerie", 9}};

// Gives an empty text for a field that is missing or null, so a caption made of two such fields
// keeps just its " - ".
QString Texte(const TDataSet& Donnees, const char* Champ)
{
    const TField* f = Donnees.FindField(QString::fromLatin1(Champ));
    return f == nullptr || f->IsNull() ? QString() : f->DisplayText();
}

// Adds a bold label at the top and height shared by group headers and footers. The returned
// reference lets the caller adjust it further, as the account's name does with its font size.
TQRLabel& Etiquette(TQRBand& Bande, const char* Nom, int Left, int Width, TAlignment Alignement)
{
    TQRLabel& l = Bande.Ajouter<TQRLabel>(QString::fromLatin1(Nom));
    l.SetBounds(Left, 3, Width, 14);
    l.Alignment = Alignement;
    QFont gras = l.Font();
    gras.setBold(true);
    l.SetFont(gras);
    return l;
}

// With receipts first, they stand at 405 and the expenses at 510; otherwise the two swap. Line
// amounts, group totals and summary take their place from this pair of functions, which keeps them
// aligned in one column.
int GaucheRecette(const TModeleTreso& M)
{
    return M.RecettesAvant ? GaucheMontant1 : GaucheMontant2;
}

// Must stay the mirror of GaucheRecette: the same place from both would print the two amounts over
// each other.
int GaucheDepense(const TModeleTreso& M)
{
    return M.RecettesAvant ? GaucheMontant2 : GaucheMontant1;
}

} // namespace

// A group footer: its caption, then the sums of expenses and receipts and the net.
struct TFrmETreso::TPied {
    // Names of the band and its four labels: ConstruirePied creates them under these names and its
    // print handler looks the labels up by them again.
    const char* Bande;
    const char* Libelle;
    const char* Depenses;
    const char* Recettes;
    const char* Solde;
    // True for the month's footer, captioned from MOIS_LIB and ANNEE; false for the account's,
    // captioned from RBA_NOM and RBA_LIB.
    bool DuMois;
};

namespace {

// Band, caption, expenses, receipts, balance: the order of TPied's fields, which ConstruireGroupes
// fills by index.
const char* const piedMois[] = {"QrPiedMois", "LblTotalMois", "QRExpr1", "QRExpr2", "QRExprSoldeMois"};
const char* const piedCompte[] = {"QrPiedCompte", "LblTotalCompte", "QRExpr3", "QRExpr4", "QRExprSoldeCompte"};

} // namespace

// Shorthand for the model by account and month. The account texts stay empty because that model's
// title names no single account.
TFrmETreso::TFrmETreso(
    TDataSet& Lignes, const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal, bool NoirEtBlanc)
    : TFrmETreso(ModeleTresoComptesMois, Lignes, QString(), QString(), DateDebut, DateFin, TotalRecettes, TotalDepenses, SoldeFinal, NoirEtBlanc)
{
}

// Modele and Lignes are kept by reference, so both must live as long as the layout; the four
// models at namespace scope do.
TFrmETreso::TFrmETreso(const TModeleTreso& Modele, TDataSet& Lignes, const QString& Compte, const QString& LibelleCompte, const QDate& DateDebut,
    const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal, bool NoirEtBlanc)
    : Modele(Modele)
    , Compte(Compte)
    , LibelleCompte(LibelleCompte)
    , DateDebut(DateDebut)
    , DateFin(DateFin)
    , TotalRecettes(TotalRecettes)
    , TotalDepenses(TotalDepenses)
    , SoldeFinal(SoldeFinal)
    , NoirEtBlanc(NoirEtBlanc)
    , lignes_(Lignes)
{
    QrTreso.ReportTitle = QStringLiteral("Livre de trésorerie");
    QrTreso.Font = QFont(QStringLiteral("Arial"), 8);
    QrTreso.DataSet = &lignes_;
    // The handler holds this, as the bands' handlers do: in a copy of the layout they would still
    // act on the first object, hence the deleted copy operations.
    QrTreso.BeforePrint = [this](TQuickRep&) { QrTresoBeforePrint(); };
    ConstruireEntete();
    ConstruireGroupes();
    ConstruireResume();
    ConstruirePiedListe(QrTreso.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

TFrmETreso::~TFrmETreso() = default;

void TFrmETreso::ConstruireEntete()
{
    TQRBand& entete = QrTreso.AjouterBande(rbPageHeader, QStringLiteral("QrBandEntreprise"));
    entete.Height = 24;
    Ajouter<TQRLabel>(entete, entreprise);
    // The title is the first page's only.
    TQRBand& bandeTitre = QrTreso.AjouterBandeEnfant(entete, QStringLiteral("QrBandTitre"));
    bandeTitre.Height = 84;
    PremierePageSeulement(bandeTitre, titres_);
    Ajouter<TQRLabel>(bandeTitre, titre);
    // Only one of the two subtitles is created. Code that looks for LblBanque must test UnCompte
    // first or accept null.
    if (Modele.UnCompte)
        Ajouter<TQRLabel>(bandeTitre, unCompte);
    else
        Ajouter<TQRLabel>(bandeTitre, tousLesComptes);
}

// Creates the account header, the month header, the detail with its captions, then the footers. A
// group breaks when its expression changes from one row to the next, so the rows must come sorted
// by account, then by month, for each group to print once.
void TFrmETreso::ConstruireGroupes()
{
    TDataSet& lignes = lignes_;
    const TColonne date{"Date", "RC_DATE", 0, 80, taLeftJustify, TGenreColonne::Date};
    const TColonne nature{"Nature", "RC_NATURE", 85, 315};
    const TColonne recette{"Recette", "RECETTE", GaucheRecette(Modele), LargeurMontant, taRightJustify, TGenreColonne::MontantNonNul};
    const TColonne depense{"Dépense", "DEPENSE", GaucheDepense(Modele), LargeurMontant, taRightJustify, TGenreColonne::MontantNonNul};
    const TColonne solde{"Solde", "SOLDE", GaucheSolde, LargeurMontant, taRightJustify, TGenreColonne::Montant};
    const std::vector<TColonne> colonnes = Modele.RecettesAvant ? std::vector<TColonne>{date, nature, recette, depense, solde}
                                                                : std::vector<TColonne>{date, nature, depense, recette, solde};

    if (Modele.ParCompte) {
        TQRBand& compte = QrTreso.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupeCompte"));
        compte.Expression = QStringLiteral("NUM_BANQUE");
        compte.Height = 24;
        compte.ForceNewPage = Modele.CompteNouvellePage;
        TQRLabel& nomCompte = Etiquette(compte, "LblCompte", 0, 500, taLeftJustify);
        nomCompte.SetFontSize(10);
        compte.BeforePrint = [this, &lignes](TQRBand&) {
            QrTreso.Composant<TQRLabel>(QStringLiteral("LblCompte"))
                ->SetCaption(Texte(lignes, "RBA_NOM") + QStringLiteral(" - ") + Texte(lignes, "RBA_LIB"));
        };
    }
    TQRBand* parentColonnes = nullptr;
    if (Modele.ChampMois != nullptr) {
        TQRBand& mois = QrTreso.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupeMois"));
        mois.Expression = QString::fromLatin1(Modele.ChampMois);
        mois.Height = 20;
        mois.ReprintOnNewPage = Modele.MoisRepete;
        Etiquette(mois, "LblMois", 0, 300, taLeftJustify);
        mois.BeforePrint = [this, &lignes](TQRBand&) {
            QrTreso.Composant<TQRLabel>(QStringLiteral("LblMois"))
                ->SetCaption(Texte(lignes, "MOIS_LIB") + QStringLiteral(" - ") + Texte(lignes, "ANNEE"));
        };
        parentColonnes = &mois;
    }
    TQRBand& detail = QrTreso.AjouterBande(rbDetail, QStringLiteral("QRBand3"));
    detail.Height = 16;
    // The captions under the month's name, or at the top of every page without month group.
    TQRBand& legendes = parentColonnes != nullptr ? QrTreso.AjouterBandeEnfant(*parentColonnes, QStringLiteral("QrBandColonnes"))
                                                  : QrTreso.AjouterBande(rbColumnHeader, QStringLiteral("QrBandColonnes"));
    legendes.Height = 20;
    // Besides the captions, this makes the detail's data-bound cells, among them DbSOLDE, which
    // QRBand3BeforePrint looks up and colours.
    ConstruireColonnes(legendes, detail, &lignes, colonnes);
    detail.BeforePrint = [this](TQRBand&) { QRBand3BeforePrint(); };

    // The inner group's footer after the outer one's: footers close the groups in their headers' order.
    if (Modele.ParCompte)
        ConstruirePied({piedCompte[0], piedCompte[1], piedCompte[2], piedCompte[3], piedCompte[4], false}, compte_);
    if (Modele.ChampMois != nullptr)
        ConstruirePied({piedMois[0], piedMois[1], piedMois[2], piedMois[3], piedMois[4], true}, mois_);
}

// One method serves both groups: Pied tells which names and caption to use, Sommes which running
// sums to print. Sommes has to be a member of this object, since the handler keeps a reference to
// it and uses it long after this method has returned.
void TFrmETreso::ConstruirePied(const TPied& Pied, TSommes& Sommes)
{
    TDataSet& lignes = lignes_;
    TQRBand& bande = QrTreso.AjouterBande(rbGroupFooter, QString::fromLatin1(Pied.Bande));
    bande.Height = 22;
    bande.Frame.DrawTop = true;
    Etiquette(bande, Pied.Libelle, 0, 400, taLeftJustify);
    Etiquette(bande, Pied.Depenses, GaucheDepense(Modele), LargeurMontant, taRightJustify);
    Etiquette(bande, Pied.Recettes, GaucheRecette(Modele), LargeurMontant, taRightJustify);
    Etiquette(bande, Pied.Solde, GaucheSolde, LargeurMontant, taRightJustify);
    // The sums start again once written: a header printed again on a new page leaves them be.
    bande.BeforePrint = [this, &lignes, Pied, &Sommes](TQRBand&) {
        // The handler works on its own copy of Pied, because the caller passes a temporary that is
        // gone by the time a footer prints. The pointers in the copy stay valid, as they lead to
        // string literals.
        const QString nom = Pied.DuMois ? Texte(lignes, "MOIS_LIB") + QStringLiteral(" - ") + Texte(lignes, "ANNEE")
                                        : Texte(lignes, "RBA_NOM") + QStringLiteral(" - ") + Texte(lignes, "RBA_LIB");
        QrTreso.Composant<TQRLabel>(QString::fromLatin1(Pied.Libelle))->SetCaption(QStringLiteral("TOTAL : ") + nom);
        // Receipts of 500 and expenses of 120 give a balance of 380, worked out from the sums and
        // not from the lines' SOLDE field.
        const std::pair<const char*, double> totaux[]
            = {{Pied.Depenses, Sommes.Depenses}, {Pied.Recettes, Sommes.Recettes}, {Pied.Solde, SoldeGroupe(Sommes.Recettes, Sommes.Depenses)}};
        for (const auto& [champ, valeur] : totaux)
            QrTreso.Composant<TQRLabel>(QString::fromLatin1(champ))
                ->SetCaption(TexteFormate(Modele.TotauxLarges ? FormatTotalLarge : FormatTotalEtroit, valeur));
        Sommes = {};
    };
}

// Only lays the labels out; their amounts are written by CalculerInitial at each run.
void TFrmETreso::ConstruireResume()
{
    TQRBand& bande = QrTreso.AjouterBande(rbSummary, QStringLiteral("QrBandResume"));
    bande.Height = 52;
    bande.Frame.DrawTop = true;
    Ajouter<TQRLabel>(bande, resume);
    // The table leaves the receipts' and expenses' labels at 0 because their place depends on the
    // model. Without these two loops they would cover each other and the captions on the left.
    for (const char* nom : {"LblInitRecettes", "LblTotRecettes"})
        QrTreso.Composant<TQRLabel>(QString::fromLatin1(nom))->Left = GaucheRecette(Modele);
    for (const char* nom : {"LblInitDepenses", "LblTotDepenses"})
        QrTreso.Composant<TQRLabel>(QString::fromLatin1(nom))->Left = GaucheDepense(Modele);
}

// To be called once the bands exist, as the PDF class does after the base constructor, since it
// resizes labels already made.
void TFrmETreso::ReduirePourPdf()
{
    QrTreso.TopMargin = QrTreso.BottomMargin = 8;
    QrTreso.LeftMargin = QrTreso.RightMargin = 8;
    // The list names both LblSousTitre and LblBanque, of which a model has just one, hence the
    // test for null.
    for (const TPolice& p : policesPdf)
        if (TQRLabel* l = QrTreso.Composant<TQRLabel>(QString::fromLatin1(p.Nom)))
            l->SetFontSize(p.Points);
}

double TFrmETreso::SoldeGroupe(double Recettes, double Depenses) const
{
    return Recettes - Depenses;
}

void TFrmETreso::QrTresoBeforePrint()
{
    // Cleared at every run along with the sums: a report run a second time would otherwise start
    // from what the first run left.
    titres_ = 0;
    mois_ = compte_ = {};
    RemplirPiedListe(QrTreso);
    // Without a company the label keeps the caption it was built with.
    if (Entreprise != nullptr)
        QrTreso.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))->SetCaption(Entreprise->WEntRaisoc());
    if (Modele.UnCompte)
        QrTreso.Composant<TQRLabel>(QStringLiteral("LblBanque"))->SetCaption(Compte + QStringLiteral(" - ") + LibelleCompte);
    QrTreso.Composant<TQRLabel>(QStringLiteral("LblDateDebut"))->SetCaption(DateDebut.toString(QStringLiteral("dd/MM/yyyy")));
    QrTreso.Composant<TQRLabel>(QStringLiteral("LblDateFin"))->SetCaption(DateFin.toString(QStringLiteral("dd/MM/yyyy")));
    ColorerTexte(QrTreso.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
    // The band is dereferenced without a test, so it must bear this name in both its forms, under
    // the month's header or as a column header.
    ColorerEnTete(*QrTreso.Bande(QStringLiteral("QrBandColonnes")), NoirEtBlanc);
    CalculerInitial();
}

// Runs the two stored procedures for what the period carries in, then fills the summary's two
// lines. The account is not passed to them, so a one-account book also ends with the amounts of
// the whole treasury.
void TFrmETreso::CalculerInitial()
{
    const auto executer = [this](TSStoredProc& Procedure) -> TSStoredProc& {
        // The procedures belong to the data module, not to this layout, so each is prepared again
        // and given this book's dates before it runs.
        Procedure.UnPrepare();
        Procedure.Prepare();
        Procedure.ParamByName(QStringLiteral("DATE_DEB")).SetAsDate(DateDebut);
        Procedure.ParamByName(QStringLiteral("DATE_FIN")).SetAsDate(DateFin);
        Procedure.ExecProc();
        return Procedure;
    };
    TSStoredProc& ca = executer(MdBaseFactDev->SpCalculInitCA);
    const double biens = ca.ParamByName(QStringLiteral("MNT_CA_INIT_BIENS")).AsFloat();
    const double services = ca.ParamByName(QStringLiteral("MNT_CA_INIT_SERV")).AsFloat();
    const double depenses = executer(MdBaseFactDev->SpCalculInitCADep).ParamByName(QStringLiteral("MNT_CA_INIT_DEP")).AsFloat();
    const double recettes = biens + services;
    // With 300 and 200 carried in as receipts and 100 as expenses, then 1000 and 400 over the
    // period, the first line shows receipts 500, expenses 100, balance 400, and the second 1500,
    // 500 and 1000.
    const double totalRecettes = biens + TotalRecettes + services;
    const double totalDepenses = depenses + TotalDepenses;
    const std::pair<const char*, double> montants[]
        = {{"LblInitRecettes", recettes}, {"LblInitDepenses", depenses}, {"LblInitSolde", recettes - depenses}, {"LblTotRecettes", totalRecettes},
            {"LblTotDepenses", totalDepenses}, {"LblTotSolde", totalRecettes - totalDepenses}};
    for (const auto& [nom, valeur] : montants)
        QrTreso.Composant<TQRLabel>(QString::fromLatin1(nom))->SetCaption(TexteFormate(FormatMontant, valeur));
}

// Does two jobs before a detail line prints: it adds the line to the group sums and picks the
// colour of its balance. The footers count on one call per row; a further call would add the same
// row twice.
void TFrmETreso::QRBand3BeforePrint()
{
    const TDataSet& lignes = lignes_;
    // A missing or null amount counts as zero, so a line with a receipt alone leaves the expenses'
    // sum unchanged.
    const auto montant = [&lignes](const char* Champ) {
        const TField* f = lignes.FindField(QString::fromLatin1(Champ));
        return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
    };
    const double recette = montant("RECETTE"), depense = montant("DEPENSE");
    // Both sums grow in every model. Where a group does not exist, no footer prints or resets its
    // sum, and nothing reads it.
    for (TSommes* s : {&mois_, &compte_}) {
        s->Recettes += recette;
        s->Depenses += depense;
    }
    // With CouleurDuResultat all lines share one colour: receipts of 1000 against expenses of 1200
    // give -200, so even a line with a positive SOLDE takes the negative colour.
    const double signe = Modele.CouleurDuResultat ? TotalRecettes - TotalDepenses : montant("SOLDE");
    TQRDBText* solde = QrTreso.Composant<TQRDBText>(QStringLiteral("DbSOLDE"));
    // A zero balance takes the positive colour, and black-and-white printing overrides the sign
    // altogether.
    solde->FontColor = NoirEtBlanc ? QColor(Qt::black) : signe >= 0 ? CouleurQt(0x008000) : CouleurQt(0x0000FF);
}
