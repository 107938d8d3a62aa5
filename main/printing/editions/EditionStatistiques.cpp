/*
 * Lays out a statistics statement from a model and prints it. The constructor builds all the bands
 * once; their handlers then read the current record of the dataset as the report moves through it.
 * Each detail line adds its amount to a sum for the fiscal year and one for the type, and each
 * group footer prints its own sum and sets it back to 0. The report's before-print handler clears
 * both sums and the title counter, so that each pass starts afresh. The model and the dataset are
 * held by reference and must outlive the layout.
 */
#include "EditionStatistiques.h"

#include "DataSet.h"
#include "EditionListe.h"
#include "FormatEdition.h"
#include "FormatNombre.h"
#include "ImpressionEdition.h"
#include "Placement.h"
#include "UClassesParam.h"

namespace {

// The group sums and the summary amounts share this width and the model's left, so their
// right-aligned figures end at the same place: a left of 600 puts that edge at 720.
constexpr int LargeurMontant = 120;

const TDessin entreprise[] = {{"QrEntreprise", 0, 4, Ajuste, 16, 10, Gras}};

TQRLabel& Etiquette(TQRBand& Bande, const char* Nom, int Left, int Width, TAlignment Alignement, int Points = 9)
{
    TQRLabel& l = Bande.Ajouter<TQRLabel>(QString::fromLatin1(Nom));
    l.SetBounds(Left, 4, Width, 16);
    l.Alignment = Alignement;
    QFont gras = l.Font();
    gras.setBold(true);
    gras.setPointSize(Points);
    l.SetFont(gras);
    return l;
}

// A sum as a footer prints it.
QString Somme(double Valeur)
{
    // ElargirTotal reads this text back, so the sum is already rounded to the decimals of
    // FormatMontant when it gets the wide pattern.
    QString texte = TexteFormate(FormatMontant, Valeur);
    ElargirTotal(texte);
    return texte;
}

// A group footer: its caption with the group's name, and its sum under the amounts, which starts
// again from 0 for the next group (not in the header, which may print again on a new page).
void Pied(TQuickRep& Rapport, const char* Bande, const char* Libelle, const char* Montant, int GaucheMontant, std::function<QString()> Legende,
    double& Valeur)
{
    TQRBand& pied = Rapport.AjouterBande(rbGroupFooter, QString::fromLatin1(Bande));
    pied.Height = 24;
    pied.Frame.DrawTop = true;
    // The caption stops 10 short of the amount, so a long group name has a bounded width beside
    // the sum.
    Etiquette(pied, Libelle, 0, GaucheMontant - 10, taLeftJustify);
    Etiquette(pied, Montant, GaucheMontant, LargeurMontant, taRightJustify);
    // The two names are kept as bare pointers, so they must be literals or live as long as the
    // report. The sum is kept by reference because it goes on changing after this call. The
    // lookups need no null test: both labels were created just above.
    pied.BeforePrint = [&Rapport, Libelle, Montant, Legende = std::move(Legende), &Valeur](TQRBand&) {
        Rapport.Composant<TQRLabel>(QString::fromLatin1(Libelle))->SetCaption(Legende());
        Rapport.Composant<TQRLabel>(QString::fromLatin1(Montant))->SetCaption(Somme(Valeur));
        // The reset follows the caption, which needs the full sum: rows of 100 and 50 print 150,
        // then the next group counts from 0.
        Valeur = 0;
    };
}

} // namespace

TEditionStatistiques::TEditionStatistiques(const TModeleStatistiques& Modele, TDataSet& Stat, bool ParExercice, const QString& LibellePoste,
    const QString& LibelleTiers, double Total, double MontantInit)
    : Total(Total)
    , MontantInit(MontantInit)
    , modele_(Modele)
    , stat_(Stat)
{
    TQuickRep& r = Rapport;
    r.ReportTitle = QString::fromUtf8(Modele.TitreRapport);
    r.Orientation = Modele.Orientation;
    r.Font = QFont(QStringLiteral("Arial"), 8);
    r.DataSet = &Stat;
    // Runs at the start of each pass. Without the resets, a second pass would add to what an
    // interrupted one left in the sums, and the title band would stay disabled on its first page.
    // The handlers capture this, which is why the class cannot be copied.
    r.BeforePrint = [this](TQuickRep& Rapport) {
        titres_ = 0;
        sommeExercice_ = sommeType_ = 0;
        RemplirPiedListe(Rapport);
        // Without a company the label keeps the caption it already has.
        if (Entreprise != nullptr)
            Rapport.Composant<TQRLabel>(QStringLiteral("QrEntreprise"))->SetCaption(Entreprise->WEntRaisoc());
    };
    ConstruireEntete(ParExercice, LibellePoste, LibelleTiers);
    ConstruireGroupes(ParExercice);
    ConstruireResume();
    ConstruirePiedListe(r.AjouterBande(rbPageFooter, QStringLiteral("QrBandPied")), QStringLiteral("Edité le "));
}

TEditionStatistiques::~TEditionStatistiques() = default;

QString TEditionStatistiques::Texte(const char* Champ) const
{
    // The field has to exist here, unlike in LierChamp, where a missing one prints blank.
    return stat_.FieldByName(QString::fromLatin1(Champ)).DisplayText();
}

QString TEditionStatistiques::TypeCourant() const
{
    // A code 12 labelled Divers gives "12 - Divers". The group footer uses this text too, so the
    // current record must still belong to the closing group when the footer prints.
    return Texte(modele_.ChampType) + QStringLiteral(" - ") + Texte(modele_.ChampLibelleType);
}

QString TEditionStatistiques::ExerciceCourant() const
{
    return Texte("PERIODE_DU") + QStringLiteral(" - ") + Texte("PERIODE_AU");
}

void TEditionStatistiques::ConstruireEntete(bool ParExercice, const QString& LibellePoste, const QString& LibelleTiers)
{
    TQRBand& entete = Rapport.AjouterBande(rbPageHeader, QStringLiteral("QrBandEntreprise"));
    entete.Height = 24;
    Ajouter<TQRLabel>(entete, entreprise);
    // The title is the first page's only.
    TQRBand& titre = Rapport.AjouterBandeEnfant(entete, QStringLiteral("QrBandTitre"));
    titre.Height = 80;
    // The counter is the member that the report's before-print handler sets back to 0.
    PremierePageSeulement(titre, titres_);
    const TModeleStatistiques& m = modele_;
    const TDessin dessins[] = {{"LblTitre", 0, 4, Ajuste, 26, 16, Gras, taLeftJustify, ParExercice ? m.Titre : m.TitreSansExercice},
        {"LblPoste", 0, 36, Ajuste, 16, 10, Gras, taLeftJustify, m.LegendePoste},
        {ParExercice ? m.NomPoste : m.NomPosteSansExercice, 130, 36, Ajuste, 16, 10, Normal},
        {"LblTiers", 0, 56, Ajuste, 16, 10, Gras, taLeftJustify, m.LegendeTiers},
        {ParExercice ? m.NomTiers : m.NomTiersSansExercice, 130, 56, Ajuste, 16, 10, Normal}};
    Ajouter<TQRLabel>(titre, dessins);
    // The names of these two labels depend on ParExercice, so they are taken from the table
    // itself. The indexes 2 and 4 follow the order of its rows: a row inserted before them shifts
    // both.
    Rapport.Composant<TQRLabel>(QString::fromLatin1(dessins[2].Nom))->SetCaption(LibellePoste);
    Rapport.Composant<TQRLabel>(QString::fromLatin1(dessins[4].Nom))->SetCaption(LibelleTiers);
}

void TEditionStatistiques::ConstruireGroupes(bool ParExercice)
{
    TQuickRep& r = Rapport;
    // The fiscal-year group is added before the type group, which makes it the outer one. Without
    // it sommeExercice_ is still added up, but no footer prints it.
    if (ParExercice) {
        TQRBand& exercice = r.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupeExercice"));
        exercice.Expression = QStringLiteral("EXERCICE");
        exercice.ForceNewPage = modele_.ExerciceSurNouvellePage;
        exercice.Height = 26;
        Etiquette(exercice, "LblExercice", 0, 600, taLeftJustify, 11);
        exercice.BeforePrint = [this](TQRBand&) {
            Rapport.Composant<TQRLabel>(QStringLiteral("LblExercice"))->SetCaption(QStringLiteral("Exercice ") + ExerciceCourant());
        };
    }
    TQRBand& type = r.AjouterBande(rbGroupHeader, QStringLiteral("QrGroupeType"));
    // A group ends when this value changes from one record to the next, so the rows must come
    // sorted by year, then by type. Types A, A, B, A in that order would print three groups, two
    // of them for A.
    type.Expression = QString::fromLatin1(modele_.ChampType);
    type.Height = 22;
    Etiquette(type, "LblType", 0, 600, taLeftJustify, 10);
    type.ReprintOnNewPage = modele_.TypeSurChaquePage;
    type.BeforePrint = [this](TQRBand&) { Rapport.Composant<TQRLabel>(QStringLiteral("LblType"))->SetCaption(TypeCourant()); };
    TQRBand& detail = r.AjouterBande(rbDetail, QStringLiteral("QrBandDetail"));
    detail.Height = 16;
    // As a child of the type header, the captions print beneath each type's name and not once per
    // page.
    TQRBand& legendes = r.AjouterBandeEnfant(type, QStringLiteral("QrBandColonnes"));
    legendes.Height = 20;
    ConstruireColonnes(legendes, detail, &stat_, modele_.Colonnes);
    ColorerEnTete(legendes, false);
    // Each row counts in both sums, but the type footer clears only its own. Two types of 150 and
    // 70 in one year print those totals, then 220 for the year.
    detail.BeforePrint = [this](TQRBand&) {
        const double montant = stat_.FieldByName(QStringLiteral("MONTANT")).AsFloat();
        sommeExercice_ += montant;
        sommeType_ += montant;
    };
    // Footers close the groups in their headers' order.
    if (ParExercice)
        Pied(
            r, "QrPiedExercice", "LblTotalExercice", "QRExprExercice", modele_.GaucheMontant,
            [this] { return QStringLiteral("TOTAL EXERCICE : ") + ExerciceCourant(); }, sommeExercice_);
    Pied(
        r, "QrPiedType", "LblTotalType", "QRExprType", modele_.GaucheMontant, [this] { return QStringLiteral("TOTAL : ") + TypeCourant(); },
        sommeType_);
}

void TEditionStatistiques::ConstruireResume()
{
    TQRBand& bande = Rapport.AjouterBande(rbSummary, QStringLiteral("QrBandResume"));
    bande.Height = 52;
    bande.Frame.DrawTop = true;
    const int GaucheMontant = modele_.GaucheMontant;
    // The two rows without text are the amounts, filled in just below.
    const TDessin resume[] = {{"LblInitial", 0, 8, 400, 16, 9, Gras, taLeftJustify, "Montant initial sur la période"},
        {"LblMontantInit", GaucheMontant, 8, LargeurMontant, 16, 9, Gras, taRightJustify},
        {"LblTotalGeneral", 0, 30, 400, 16, 10, Gras, taLeftJustify, modele_.LegendeTotal},
        {"LblDepense", GaucheMontant, 30, LargeurMontant, 16, 10, Gras, taRightJustify}};
    Ajouter<TQRLabel>(bande, resume);
    Rapport.Composant<TQRLabel>(QStringLiteral("LblMontantInit"))->SetCaption(TexteFormate(FormatMontant, MontantInit));
    // The grand total comes from the constructor's figures and not from the running sums, which
    // the footers have cleared by then. An opening amount of 1000 and a total of 220 print 1220.
    Rapport.Composant<TQRLabel>(QStringLiteral("LblDepense"))->SetCaption(TexteFormate(FormatMontant, MontantInit + Total));
}

void ImprimerStatistiques(const QString& Code, const std::function<std::unique_ptr<TEditionStatistiques>()>& Creer)
{
    // The statement has no reference and no period, hence the empty arguments. Creer is called
    // inside the callback, so no layout is built unless the callback runs. The layout lives only
    // until the callback returns, so Sortir must have finished with the report by then.
    ImprimerEditionPeriode(Code, QString(), QDate(), QDate(), [&](bool, const std::function<void(TQuickRep&)>& Sortir) {
        const std::unique_ptr<TEditionStatistiques> edition = Creer();
        Sortir(edition->Rapport);
    });
}
