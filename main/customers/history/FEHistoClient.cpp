/*
 * Lays out the printed history of one customer: a first-page header with identity, address,
 * dashboard and balance, then a list of documents. The constructor builds the bands from the
 * constant tables below and binds them to the customer module's datasets, which the caller must
 * have filled and must keep alive while the report runs. What depends on the run (period, balance,
 * civility, colours) is set by QrHistoClientBeforePrint, and the flags of a document by
 * QrBandDetailBeforePrint. Components are found again by name, so a name changed in a table must
 * be changed in the code that looks it up.
 */
#include "FEHistoClient.h"

#include "CouleursEdition.h"
#include "DeclarationModule.h"
#include "EditionListe.h"
#include "FormatEdition.h"
#include "Formes.h"
#include "MClient.h"
#include "Placement.h"

namespace {

// The left edge of the address column, where the civility (or the name without one) starts.
constexpr int GaucheAdresse = 400;

// The entries without a caption here, such as LblRaisoc, LblDateDebut and LblSolde, get their text
// just before printing. The others are fixed captions.
const TDessin textes[] = {{"LblTitre", 0, 0, Ajuste, 24, 16, Gras, taLeftJustify, "HISTORIQUE CLIENT"},
    {"LblCodeClient", 0, 40, Ajuste, 16, 10, Gras, taLeftJustify, "Code Client :"}, {"LblCivilite", GaucheAdresse, 40, Ajuste, 16, 11, Gras},
    {"LblRaisoc", GaucheAdresse + 40, 40, 300, 16, 11, Gras}, {"LblPeriode", 0, 70, Ajuste, 16, 10, Normal, taLeftJustify, "Période du :"},
    {"LblDateDebut", 90, 70, Ajuste, 16, 10, Gras}, {"LblAu", 170, 70, Ajuste, 16, 10, Normal, taLeftJustify, "au"},
    {"LblDateFin", 195, 70, Ajuste, 16, 10, Gras}, {"LblSoldeTitre", GaucheAdresse, 362, Ajuste, 18, 12, Gras, taLeftJustify, "SOLDE"},
    {"LblSolde", GaucheAdresse + 80, 362, Ajuste, 18, 12, Gras},
    {"LblEnAttente", 0, 392, Ajuste, 18, 12, Gras, taLeftJustify, "FACTURES EN ATTENTE DE REGLEMENT"}};
const TDessin identite[] = {{"DbCliCode", 95, 40, 150, 16, 10, Gras}};
// Goes in step with champsAdresse below: entry i here prints field i there, so both must keep the
// same order and length.
const TDessin adresse[] = {{"DbCliAdr1", GaucheAdresse, 60, 310, 14}, {"DbCliAdr2", GaucheAdresse, 75, 310, 14},
    {"DbCliLieuDit", GaucheAdresse, 90, 310, 14}, {"DbCliBP", GaucheAdresse, 105, 310, 14}, {"DbCliCP", GaucheAdresse, 120, 60, 14},
    {"DbCliVille", GaucheAdresse + 65, 120, 245, 14}, {"DbCliPays", GaucheAdresse, 135, 310, 14}};
const char* const champsAdresse[] = {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"};

// The dashboard: a caption row, then one row per figure of CdsTablBord.
constexpr int HautTableau = 170;
constexpr int HauteurLigne = 18;
// Left edges, widths, titles and title names are parallel arrays indexed by the same column
// number, 0 to 5. Column 1 (HT), for instance, starts at 320 and is 80 wide, so it ends at 400,
// just before TVA at 405.
const int gauchesTableau[] = {255, 320, 405, 485, 570, 645};
const int largeursTableau[] = {60, 80, 75, 80, 70, 70};
const char* const titresTableau[] = {"Nombre", "HT", "TVA", "TTC", "Profit", "Pertes"};
const char* const nomsTitres[] = {"LblTabNombre", "LblTabHT", "LblTabTVA", "LblTabTTC", "LblTabProfit", "LblTabPertes"};
// The fields follow the order of the column titles. A row that lists fewer than six leaves the
// rest null, and those cells are not created.
struct TLigneTableau {
    const char* Libelle;
    const char* Champs[6];
};
const TLigneTableau lignesTableau[] = {{"Rarod ou BdC en cours ou acceptés", {"DEVIS", "MNT_DEVIS", "MNT_DEVIS_TVA", "MNT_DEVIS_TTC"}},
    {"Vuvovuda en attente de validation", {"FACT_BROU", "MNT_FACT_BROU", "MNT_FACT_BROU_TVA", "MNT_FACT_BROU_TTC"}},
    {"Vuvovuda en attente de paiement", {"FACT_VAL", "MNT_FACT_VAL", "MNT_FACT_VAL_TVA", "MNT_FACT_VAL_TTC"}},
    {"Vuvovuda réglées", {"FACT_REGLEE", "MNT_FACT_REGLEE", "MNT_FACT_REGLEE_TVA", "MNT_FACT_REGLEE_TTC", "MNT_GAINS", "MNT_PERTE"}},
    {"Acomptes ou paiements partiels", {"ACPT_PP", "ACPT_PP_MNT", "ACPT_PP_MNT_TVA", "ACPT_PP_MNT_TTC"}},
    {"Avoirs remboursés", {"NB_AVOIR_RBT", "MNT_AVOIR_RBT", "MNT_AVOIR_RBT_TVA", "MNT_AVOIR_RBT_TTC"}},
    {"Totaux encaissés", {"MNT_NBR_FACT_R", "MNT_TOT_FACT_R", "MNT_TOT_FACT_R_TVA", "MNT_TOT_FACT_R_TTC", "MNT_TOT_GAINS", "MNT_TOT_PERTE"}},
    {"Prévisionnel hors réglements", {"MNT_NBR_FACT", "MNT_TOT_FACT", "MNT_TOT_FACT_TVA", "MNT_TOT_FACT_TTC"}},
    {"Avoirs non remboursés", {"NB_AVOIR_NRBT", "MNT_AVOIR_NRBT", "MNT_AVOIR_NRBT_TVA", "MNT_AVOIR_NRBT_TTC"}}};
// Taken from the table itself, so the loops follow when a row is added. The header has fixed
// positions below, though: nine rows end at 170 + 18 * 10 = 350, just above the balance at 362.
constexpr int LignesTableau = int(std::size(lignesTableau));

constexpr TAlignment droite = taRightJustify;
constexpr TGenreColonne montant = TGenreColonne::Montant;
// The gaps are left for the flags, which are plain labels and not bound columns. Date ends at 306
// and "le..." starts at 386, which leaves room for the flags at 308 and 342; the third, at 438,
// fits between 436 and 474.
const TColonne colonnes[] = {{"Type", "TYPE_DF", 0, 55}, {"N°", "DF_NUM", 57, 75}, {"Objet", "DF_REFERENCE", 134, 120},
    {"Date", "DF_DATE", 256, 50, taLeftJustify, TGenreColonne::Date}, {"le...", "DF_DATE_REGLEE", 386, 50, taLeftJustify, TGenreColonne::Date},
    {"Montant HT", "DF_MONTANT", 474, 60, droite, montant}, {"TVA", "DF_MONTANT_TVA", 536, 55, droite, montant},
    {"Montant TTC", "DF_MONTANT_TTC", 593, 62, droite, montant}, {"Réglé", "DF_MONTANT_REGLE", 657, 60, droite, montant}};
// In a smaller type than the other titles: each fits its narrow flag column.
const TDessin legendesDrapeaux[] = {{"LblColValide", 308, 3, 32, 14, 7, Gras, taCenter, "Validé"},
    {"LblColAccRefus", 342, 3, 42, 14, 7, Gras, taCenter, "Acc.Refus"}, {"LblColAnnule", 438, 3, 34, 14, 7, Gras, taCenter, "Annulé"}};
// Same left edges and widths as the captions above, so each value falls under its title. The text
// is set for each row by QrBandDetailBeforePrint.
const TDessin drapeaux[] = {{"LblValide", 308, 2, 32, 14, 0, Normal, taCenter}, {"LblAccRefus", 342, 2, 42, 14, 0, Normal, taCenter},
    {"LblAnnule", 438, 2, 34, 14, 0, Normal, taCenter}};

// The labels that make up the period line, removed together when there is no period.
const char* const lignePeriode[] = {"LblPeriode", "LblDateDebut", "LblAu", "LblDateFin"};

// Row names count from 1 while the index counts from 0: "ShpLigne" with row 0 gives "ShpLigne1".
// Building and colouring both go through here, so they agree on the name.
QString NomLigne(const char* Prefixe, int Ligne)
{
    return QString::fromLatin1(Prefixe) + QString::number(Ligne + 1);
}

// Even indexes are shaded, so the first row is, and with nine rows the last one too.
bool Grisee(int Ligne)
{
    return Ligne % 2 == 0;
}

} // namespace

// The values are kept as constants, and nothing is read from the database here: the query is only
// declared, and it is opened when the report starts.
TFrmEHistoClient::TFrmEHistoClient(TMdClient& Module, const QString& CliCode, const QString& RaisonSociale, const QDate& DateDebut,
    const QDate& DateFin, bool EnAttente, double Solde, bool NoirEtBlanc)
    : CliCode(CliCode)
    , RaisonSociale(RaisonSociale)
    , DateDebut(DateDebut)
    , DateFin(DateFin)
    , EnAttente(EnAttente)
    , Solde(Solde)
    , NoirEtBlanc(NoirEtBlanc)
    , CouleurGrise(CouleurQt(0xF4F4F3))
    , CouleurTexteSombre(CouleurQt(0x1A1A1A))
    , md_(Module)
{
    // The left join keeps the customer even when its COD_CIV matches no row of CIVILITES.
    DeclarerLecture(QrClient, QStringLiteral("QrClient"),
        QStringLiteral("SELECT C.CLI_CODE, C.CLI_RAISOC, V.LIB_CIV, C.CIVILITE FROM CLIENT C LEFT JOIN CIVILITES V ON V.CODE_CIV = C.COD_CIV "
                       "WHERE C.CLI_CODE = :CLI_CODE"));
    QrHistoClient.ReportTitle = QStringLiteral("Historique client");
    QrHistoClient.DataSet = &md_.CdsFactClient;
    QrHistoClient.BeforePrint = [this](TQuickRep&) { QrHistoClientBeforePrint(); };
    ConstruireEntete();
    ConstruireListe();
}

TFrmEHistoClient::~TFrmEHistoClient() = default;

void TFrmEHistoClient::ConstruireEntete()
{
    TQRBand& entete = QrHistoClient.AjouterBande(rbPageHeader, QStringLiteral("QrBandEntete"));
    // High enough for the lowest text, LblEnAttente, which starts at 392 and is 18 high, so ends
    // at 410.
    entete.Height = 415;
    // entetes_ is the counter used to keep this band to the first page; QrHistoClientBeforePrint
    // sets it back to zero.
    PremierePageSeulement(entete, entetes_);
    // The shading first: the texts print over it.
    for (int ligne = 0; ligne < LignesTableau; ++ligne) {
        TQRShape& fond = entete.Ajouter<TQRShape>(NomLigne("ShpLigne", ligne));
        // One row height below the caption row, and 1 higher than the row's own top: the first
        // band runs from 187 to 205, and the next starts at 205, so they touch without
        // overlapping.
        fond.SetBounds(0, HautTableau + HauteurLigne * (ligne + 1) - 1, int(entete.Width()), HauteurLigne);
        fond.Pen = QPen(Qt::NoPen);
    }
    Ajouter<TQRLabel>(entete, textes);
    Ajouter<TQRDBText>(entete, identite);
    LierChamp(*QrHistoClient.Composant<TQRDBText>(QStringLiteral("DbCliCode")), md_.TblCliAdr, QStringLiteral("CLI_CODE"), TGenreColonne::Texte);
    Ajouter<TQRDBText>(entete, adresse);
    // The code above comes from TblCliAdr, but these address lines come from TblCliAdrSiege; both
    // must be on the same customer.
    for (std::size_t i = 0; i < std::size(adresse); ++i)
        LierChamp(*QrHistoClient.Composant<TQRDBText>(QString::fromLatin1(adresse[i].Nom)), md_.TblCliAdrSiege, QString::fromLatin1(champsAdresse[i]),
            TGenreColonne::Texte);

    // A copy of the report font, so making the titles bold does not change the report's own font.
    QFont gras = QrHistoClient.Font;
    gras.setPointSize(8);
    gras.setBold(true);
    for (std::size_t c = 0; c < std::size(titresTableau); ++c) {
        TQRLabel& titre = entete.Ajouter<TQRLabel>(QString::fromLatin1(nomsTitres[c]));
        titre.SetBounds(gauchesTableau[c], HautTableau, largeursTableau[c], 16);
        titre.SetFont(gras);
        titre.Alignment = taCenter;
        titre.SetCaption(QString::fromLatin1(titresTableau[c]));
    }
    for (int ligne = 0; ligne < LignesTableau; ++ligne) {
        const int haut = HautTableau + HauteurLigne * (ligne + 1);
        TQRLabel& libelle = entete.Ajouter<TQRLabel>(NomLigne("LblLigne", ligne));
        libelle.SetBounds(0, haut + 2, 250, 14);
        libelle.SetFontSize(8);
        libelle.SetCaption(QString::fromUtf8(lignesTableau[ligne].Libelle));
        for (int c = 0; c < 6; ++c) {
            const char* champ = lignesTableau[ligne].Champs[c];
            // No component is made for an empty cell, so a row without profit and loss prints
            // nothing there, not a zero.
            if (champ == nullptr)
                continue;
            // The component is named after its field, "DbDEVIS" for DEVIS, so a field can stand
            // only once in the dashboard if names are to stay unique.
            TQRDBText& valeur = entete.Ajouter<TQRDBText>(QStringLiteral("Db") + QString::fromLatin1(champ));
            valeur.SetBounds(gauchesTableau[c], haut + 2, largeursTableau[c], 14);
            valeur.SetFontSize(8);
            valeur.Alignment = taRightJustify;
            LierChamp(valeur, md_.CdsTablBord, QString::fromLatin1(champ), TGenreColonne::Texte);
        }
    }
}

// Titles and rows are built from the same column table, so they stay aligned. The flags are added
// as labels afterwards, because their text is worked out from the field and not printed as stored.
void TFrmEHistoClient::ConstruireListe()
{
    QrHistoClient.Font.setPointSize(8);
    TQRBand& titres = QrHistoClient.AjouterBande(rbColumnHeader, QStringLiteral("QrBandColonnes"));
    titres.Height = 20;
    TQRBand& detail = QrHistoClient.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 18;
    ConstruireColonnes(titres, detail, &md_.CdsFactClient, colonnes);
    Ajouter<TQRLabel>(titres, legendesDrapeaux);
    Ajouter<TQRLabel>(detail, drapeaux);
    detail.BeforePrint = [this](TQRBand&) { QrBandDetailBeforePrint(); };
    ConstruirePiedListe(QrHistoClient.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

// Runs at the start of the report. It can remove components for good, which is why the label
// lookups below test for null. The query has to be open before PlacerCivilite, which reads
// CIVILITE from it.
void TFrmEHistoClient::QrHistoClientBeforePrint()
{
    // Without this, a second run of the same report would carry on from the count of the first.
    entetes_ = 0;
    RemplirPiedListe(QrHistoClient);
    if (TQRLabel* nom = QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblRaisoc")))
        nom->SetCaption(RaisonSociale);
    if (!EnAttente)
        QrHistoClient.Supprimer(QStringLiteral("LblEnAttente"));
    // This date stands for "no period": the whole line goes, since printing it would show a start
    // date the user did not choose.
    if (DateDebut == QDate(2009, 1, 1)) {
        for (const char* nom : lignePeriode)
            QrHistoClient.Supprimer(QString::fromLatin1(nom));
    } else {
        if (TQRLabel* l = QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblDateDebut")))
            l->SetCaption(DateDebut.toString(QStringLiteral("dd/MM/yyyy")));
        if (TQRLabel* l = QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblDateFin")))
            l->SetCaption(DateFin.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (TQRLabel* solde = QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblSolde"))) {
        solde->SetCaption(TexteFormate(QStringLiteral("### ##0.00 €;-### ##0.00 €;0.00 €"), Solde));
        // In black and white the sign alone tells a debt from a credit. In colour a zero balance
        // counts as positive, and anything below zero is red.
        solde->FontColor = NoirEtBlanc ? QColor(Qt::black) : Solde >= 0 ? CouleurQt(0x46DBCC) : QColor(Qt::red);
    }
    // Closed before the parameter is set, so that Open reads the row of this customer and not an
    // earlier result.
    QrClient.Close();
    QrClient.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(CliCode);
    QrClient.Open();
    PlacerCivilite();
    ColorerTableau();
}

// Puts the civility at the left edge of the address column and the name after it. Code 0, or no
// customer row, removes the civility and moves the name to that edge. Codes 1 to 3 select a text
// from the array; any other code leaves both labels as they were built.
void TFrmEHistoClient::PlacerCivilite()
{
    static const QString civilites[] = {QString(), QStringLiteral("Mle"), QStringLiteral("Mme"), QStringLiteral("M.")};
    const int civilite = QrClient.IsEmpty() ? 0 : QrClient.FieldByName(QStringLiteral("CIVILITE")).AsInteger();
    TQRLabel* nom = QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblRaisoc"));
    if (civilite == 0) {
        QrHistoClient.Supprimer(QStringLiteral("LblCivilite"));
        if (nom != nullptr)
            nom->Left = GaucheAdresse;
        return;
    }
    TQRLabel* titre = QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblCivilite"));
    if (titre == nullptr || civilite < 0 || civilite > 3)
        return;
    // The caption is set before Width is read, because the name is placed from the width of the
    // label: a title 30 wide puts the name at 400 + 30 + 6 = 436.
    titre->SetCaption(civilites[civilite]);
    titre->Left = GaucheAdresse;
    if (nom != nullptr)
        nom->Left = titre->Left + titre->Width + 6;
}

// Called at the start of each run, since the colours depend on NoirEtBlanc. In black and white all
// the dashboard rows turn white; in colour the shaded and white rows alternate.
void TFrmEHistoClient::ColorerTableau()
{
    ColorerTexte(QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
    ColorerTexte(QrHistoClient.Composant<TQRLabel>(QStringLiteral("LblEnAttente")), NoirEtBlanc, CouleurQt(0x8E12E7));
    for (const char* nom : nomsTitres)
        ColorerCellule(QrHistoClient.Composant<TQRLabel>(QString::fromLatin1(nom)), NoirEtBlanc, CouleurTexteSombre);
    ColorerEnTete(*QrHistoClient.Bande(rbColumnHeader), NoirEtBlanc, CouleurTexteSombre);
    for (int ligne = 0; ligne < LignesTableau; ++ligne)
        if (TQRShape* fond = QrHistoClient.Composant<TQRShape>(NomLigne("ShpLigne", ligne)))
            fond->Brush = NoirEtBlanc || !Grisee(ligne) ? QColor(Qt::white) : CouleurGrise;
}

// Runs for each document and reads the current row of CdsFactClient. A flag is "Oui" when the
// field holds exactly "T"; an empty or other value gives "Non".
void TFrmEHistoClient::QrBandDetailBeforePrint()
{
    const auto ouiNon = [this](const char* Champ) {
        return md_.CdsFactClient.FieldByName(QString::fromLatin1(Champ)).AsString() == QStringLiteral("T") ? QStringLiteral("Oui")
                                                                                                           : QStringLiteral("Non");
    };
    // One label serves for accepted, refused and paid alike, and it is read from DF_REGLEE.
    const std::pair<const char*, const char*> drapeauxLigne[]
        = {{"LblValide", "DF_VALIDEE"}, {"LblAccRefus", "DF_REGLEE"}, {"LblAnnule", "DF_ANNULEE"}};
    for (const auto& [nom, champ] : drapeauxLigne)
        if (TQRLabel* l = QrHistoClient.Composant<TQRLabel>(QString::fromLatin1(nom)))
            l->SetCaption(ouiNon(champ));
}
