#include "FETreso.h"

#include "CouleursEdition.h"
#include "DataSet.h"
#include "EditionListe.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "MBaseFactDev.h"
#include "Placement.h"
#include "UClassesParam.h"

namespace {

const TDessin titre[] = {{"LblTitre", 0, 4, Ajuste, 26, 16, Gras, taLeftJustify, "Livre de Trésorerie"},
    {"LblSousTitre", 0, 34, Ajuste, 18, 11, Gras, taLeftJustify, "Tous les postes de trésorerie"},
    {"LblPeriode", 0, 58, Ajuste, 16, 10, Normal, taLeftJustify, "Période du"}, {"LblDateDebut", 75, 58, Ajuste, 16, 10, Gras},
    {"LblAu", 160, 58, Ajuste, 16, 10, Normal, taLeftJustify, "au"}, {"LblDateFin", 185, 58, Ajuste, 16, 10, Gras}};
const TDessin entreprise[] = {{"LblEntreprise", 0, 4, Ajuste, 16, 10, Gras, taLeftJustify, "Entreprise :"}};

// The columns: caption over the line's value.
constexpr int GaucheDepense = 405, GaucheRecette = 510, GaucheSolde = 615, LargeurMontant = 100;
const TColonne colonnes[] = {{"Date", "RC_DATE", 0, 80, taLeftJustify, TGenreColonne::Date}, {"Nature", "RC_NATURE", 85, 315},
    {"Dépense", "DEPENSE", GaucheDepense, LargeurMontant, taRightJustify, TGenreColonne::MontantNonNul},
    {"Recette", "RECETTE", GaucheRecette, LargeurMontant, taRightJustify, TGenreColonne::MontantNonNul},
    {"Solde", "SOLDE", GaucheSolde, LargeurMontant, taRightJustify, TGenreColonne::Montant}};

// A group footer: its caption, then the sums of expenses and receipts and the balance.
struct TPied {
    const char* Bande;
    const char* Libelle;
    const char* Depenses;
    const char* Recettes;
    const char* Solde;
};
const TPied piedMois{"QrPiedMois", "LblTotalMois", "QRExpr1", "QRExpr2", "QRExprSoldeMois"};
const TPied piedCompte{"QrPiedCompte", "LblTotalCompte", "QRExpr3", "QRExpr4", "QRExprSoldeCompte"};

// The summary's two lines: caption, receipts, expenses, balance.
const TDessin resume[] = {{"LblInitial", 0, 8, 300, 16, 9, Gras, taLeftJustify, "Montant initial sur la période"},
    {"LblInitDepenses", GaucheDepense, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblInitRecettes", GaucheRecette, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblInitSolde", GaucheSolde, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
    {"LblTresorerie", 0, 30, 300, 16, 10, Gras, taLeftJustify, "TOTAL TRESORERIE"},
    {"LblTotDepenses", GaucheDepense, 30, LargeurMontant, 16, 10, Gras, taRightJustify},
    {"LblTotRecettes", GaucheRecette, 30, LargeurMontant, 16, 10, Gras, taRightJustify},
    {"LblTotSolde", GaucheSolde, 30, LargeurMontant, 16, 10, Gras, taRightJustify}};

// The PDF member's fonts.
const TPolice policesPdf[] = {{"LblTitre", 14}, {"LblSousTitre", 10}, {"LblInitial", 8}, {"LblTresorerie", 9}};

QString Texte(const TDataSet& Donnees, const char* Champ)
{
    const TField* f = Donnees.FindField(QString::fromLatin1(Champ));
    return f == nullptr || f->IsNull() ? QString() : f->DisplayText();
}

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

} // namespace

TFrmETreso::TFrmETreso(
    TDataSet& Lignes, const QDate& DateDebut, const QDate& DateFin, double TotalRecettes, double TotalDepenses, double SoldeFinal, bool NoirEtBlanc)
    : DateDebut(DateDebut)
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
}

void TFrmETreso::ConstruireGroupes()
{
    TDataSet& lignes = lignes_;
    TQRBand& compte = QrTreso.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupeCompte"));
    compte.Expression = QStringLiteral("NUM_BANQUE");
    compte.Height = 24;
    TQRLabel& nomCompte = Etiquette(compte, "LblCompte", 0, 500, taLeftJustify);
    nomCompte.SetFontSize(10);
    compte.BeforePrint = [this, &lignes](TQRBand&) {
        compte_ = {};
        QrTreso.Composant<TQRLabel>(QStringLiteral("LblCompte"))
            ->SetCaption(Texte(lignes, "RBA_NOM") + QStringLiteral(" - ") + Texte(lignes, "RBA_LIB"));
    };

    TQRBand& mois = QrTreso.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupeMois"));
    mois.Expression = QStringLiteral("MOIS_LIBAN");
    mois.Height = 20;
    Etiquette(mois, "LblMois", 0, 300, taLeftJustify);
    TQRBand& detail = QrTreso.AjouterBande(rbDetail, QStringLiteral("QRBand3"));
    detail.Height = 16;
    // The captions under the month's name.
    TQRBand& legendes = QrTreso.AjouterBandeEnfant(mois, QStringLiteral("QrBandColonnes"));
    legendes.Height = 20;
    ConstruireColonnes(legendes, detail, &lignes, colonnes);
    mois.BeforePrint = [this, &lignes](TQRBand&) {
        mois_ = {};
        QrTreso.Composant<TQRLabel>(QStringLiteral("LblMois"))
            ->SetCaption(Texte(lignes, "MOIS_LIB") + QStringLiteral(" - ") + Texte(lignes, "ANNEE"));
    };
    detail.BeforePrint = [this](TQRBand&) { QRBand3BeforePrint(); };

    // The inner group's footer after the outer one's: footers close the groups in their headers' order.
    for (const TPied* pied : {&piedCompte, &piedMois}) {
        TQRBand& bande = QrTreso.AjouterBande(rbGroupFooter, QString::fromLatin1(pied->Bande));
        bande.Height = 22;
        bande.Frame.DrawTop = true;
        Etiquette(bande, pied->Libelle, 0, 400, taLeftJustify);
        Etiquette(bande, pied->Depenses, GaucheDepense, LargeurMontant, taRightJustify);
        Etiquette(bande, pied->Recettes, GaucheRecette, LargeurMontant, taRightJustify);
        Etiquette(bande, pied->Solde, GaucheSolde, LargeurMontant, taRightJustify);
        const bool duMois = pied == &piedMois;
        bande.BeforePrint = [this, &lignes, pied, duMois](TQRBand&) {
            const TSommes& s = duMois ? mois_ : compte_;
            const QString nom = duMois ? Texte(lignes, "MOIS_LIB") + QStringLiteral(" - ") + Texte(lignes, "ANNEE")
                                       : Texte(lignes, "RBA_NOM") + QStringLiteral(" - ") + Texte(lignes, "RBA_LIB");
            QrTreso.Composant<TQRLabel>(QString::fromLatin1(pied->Libelle))->SetCaption(QStringLiteral("TOTAL : ") + nom);
            const std::pair<const char*, double> totaux[]
                = {{pied->Depenses, s.Depenses}, {pied->Recettes, s.Recettes}, {pied->Solde, SoldeGroupe(s.Recettes, s.Depenses)}};
            for (const auto& [champ, valeur] : totaux) {
                QString texte = TexteFormate(FormatMontant, valeur);
                ElargirTotal(texte);
                QrTreso.Composant<TQRLabel>(QString::fromLatin1(champ))->SetCaption(texte);
            }
        };
    }
}

void TFrmETreso::ConstruireResume()
{
    TQRBand& bande = QrTreso.AjouterBande(rbSummary, QStringLiteral("QrBandResume"));
    bande.Height = 52;
    bande.Frame.DrawTop = true;
    Ajouter<TQRLabel>(bande, resume);
}

void TFrmETreso::ReduirePourPdf()
{
    QrTreso.TopMargin = QrTreso.BottomMargin = 8;
    QrTreso.LeftMargin = QrTreso.RightMargin = 8;
    for (const TPolice& p : policesPdf)
        if (TQRLabel* l = QrTreso.Composant<TQRLabel>(QString::fromLatin1(p.Nom)))
            l->SetFontSize(p.Points);
}

double TFrmETreso::SoldeGroupe(double Recettes, double Depenses)
{
    return Recettes - Depenses;
}

void TFrmETreso::QrTresoBeforePrint()
{
    titres_ = 0;
    RemplirPiedListe(QrTreso);
    if (Entreprise != nullptr)
        QrTreso.Composant<TQRLabel>(QStringLiteral("LblEntreprise"))->SetCaption(Entreprise->WEntRaisoc());
    QrTreso.Composant<TQRLabel>(QStringLiteral("LblDateDebut"))->SetCaption(DateDebut.toString(QStringLiteral("dd/MM/yyyy")));
    QrTreso.Composant<TQRLabel>(QStringLiteral("LblDateFin"))->SetCaption(DateFin.toString(QStringLiteral("dd/MM/yyyy")));
    ColorerTexte(QrTreso.Composant<TQRLabel>(QStringLiteral("LblTitre")), NoirEtBlanc);
    ColorerEnTete(*QrTreso.Bande(QStringLiteral("QrBandColonnes")), NoirEtBlanc);
    CalculerInitial();
}

void TFrmETreso::CalculerInitial()
{
    const auto executer = [this](TSStoredProc& Procedure) -> TSStoredProc& {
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
    const double totalRecettes = biens + TotalRecettes + services;
    const double totalDepenses = depenses + TotalDepenses;
    const std::pair<const char*, double> montants[]
        = {{"LblInitRecettes", recettes}, {"LblInitDepenses", depenses}, {"LblInitSolde", recettes - depenses}, {"LblTotRecettes", totalRecettes},
            {"LblTotDepenses", totalDepenses}, {"LblTotSolde", totalRecettes - totalDepenses}};
    for (const auto& [nom, valeur] : montants)
        QrTreso.Composant<TQRLabel>(QString::fromLatin1(nom))->SetCaption(TexteFormate(FormatMontant, valeur));
}

void TFrmETreso::QRBand3BeforePrint()
{
    const TDataSet& lignes = lignes_;
    const auto montant = [&lignes](const char* Champ) {
        const TField* f = lignes.FindField(QString::fromLatin1(Champ));
        return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
    };
    const double recette = montant("RECETTE"), depense = montant("DEPENSE");
    for (TSommes* s : {&mois_, &compte_}) {
        s->Recettes += recette;
        s->Depenses += depense;
    }
    TQRDBText* solde = QrTreso.Composant<TQRDBText>(QStringLiteral("DbSOLDE"));
    solde->FontColor = NoirEtBlanc ? QColor(Qt::black) : TotalRecettes - TotalDepenses >= 0 ? CouleurQt(0x008000) : CouleurQt(0x0000FF);
}
