/*
 * Builds a company, its fiscal years and a fixed clock for the tests of the contribution rates,
 * then runs the recomputation and reads its results back. The answers made by societe go both to
 * entreprise, which stores them as the company row, and to recalculer, which works out the rates
 * from them. periode, formation and tables query the database, so they see new rates once
 * recalculer has saved them. The counter exercice_ numbers the fiscal years for exercice and
 * recette alike. The clock and the current year are program globals, which is why TearDown resets
 * them.
 */
#include "CotisationsFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "UStdCom1.h"

void Cotisations::SetUp()
{
    // The rows another workstation holds are passed over once the wait is over: a short one.
    home.reglerAttenteVerrou(1);
    ParametersFixture::SetUp();
    // A fatal failure in the base only leaves the base's own function, so it is tested here before
    // anything is written to a database that may not be open.
    if (HasFatalFailure())
        return;
    horloge(QDate(2026, 3, 1));
    exercice(2026);
}

void Cotisations::TearDown()
{
    HorlogeProgramme = nullptr;
    FinExerciceCourant = QDate();
    IdExerciceCourant = 0;
    ParametersFixture::TearDown();
}

// The start date goes into DateDebAccre alone; entreprise later writes it as the activity start
// too.
TValeursCotisations Cotisations::societe(int Activite, const char* Caisse, const QDate& Debut)
{
    TValeursCotisations v;
    v.Activite = Activite;
    v.EntCipavPrinc = QStringLiteral("F");
    v.EntAlsace = QStringLiteral("F");
    v.DateDebAccre = Debut;
    v.EntMoselle = QStringLiteral("F");
    v.EntCaisse = QLatin1String(Caisse);
    v.SSI = QStringLiteral("F");
    v.AnneeSSI = 2019;
    return v;
}

void Cotisations::entreprise(const TValeursCotisations& v, bool PrelevementLiberatoire)
{
    // The former row goes first, so the company last given is the only one, even when a test calls
    // this several times.
    sql(QStringLiteral("DELETE FROM ENTREPRISE"));
    // The overseas flag comes from the tens digit of the activity code, odd for overseas: 11, 33
    // and 55 give 'T', while 2, 23, 45 and 67 give 'F'.
    const QString dom = QLatin1String((v.Activite / 10) % 2 == 1 && v.Activite < 60 ? "T" : "F");
    inserer(QStringLiteral("ENTREPRISE"),
        {{QStringLiteral("ENT_RAISOC"), QStringLiteral("Essai")}, {QStringLiteral("ACTIVITE"), v.Activite},
            {QStringLiteral("ENT_CAISSE"), v.EntCaisse}, {QStringLiteral("ENT_DOM"), dom}, {QStringLiteral("ENT_CIPAV_PRINC"), v.EntCipavPrinc},
            {QStringLiteral("ENT_ALSACE"), v.EntAlsace}, {QStringLiteral("ENT_MOSELLE"), v.EntMoselle}, {QStringLiteral("NUM_RCS"), v.NumRCS},
            {QStringLiteral("NUM_RM"), v.NumRM}, {QStringLiteral("SSI"), v.SSI}, {QStringLiteral("ANNEE_SSI"), v.AnneeSSI},
            {QStringLiteral("DT_DEBUT_ACT"), v.DateDebAccre}, {QStringLiteral("DATE_DEB_ACCRE"), v.DateDebAccre},
            {QStringLiteral("ACCRE"), QStringLiteral("T")}, {QStringLiteral("PREV_LIB"), QLatin1String(PrelevementLiberatoire ? "T" : "F")}});
    // The row was written straight to the table, so the parameter object would still hold the
    // former answers without this.
    relireParametres();
}

void Cotisations::exercice(int Annee)
{
    ++exercice_;
    // The mark is taken off the other years first, so that the new one is the only default. The
    // globals set below have to agree with that row, as the program reads the current year from
    // them.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_DEFAULT = 'F'"));
    // Qualified because the one-argument exercice of this struct hides the one of the base.
    BaseFixture::exercice(exercice_, Annee, ParDefaut);
    IdExerciceCourant = exercice_;
    DebutExerciceCourant = QDate(Annee, 1, 1);
    FinExerciceCourant = QDate(Annee, 12, 31);
}

void Cotisations::horloge(const QDate& Jour)
{
    const QDateTime moment(Jour, QTime(10, 0));
    // The moment is captured by value: the clock is read long after this method has returned.
    HorlogeProgramme = [moment] { return moment; };
}

void Cotisations::recalculer(const TValeursCotisations& Valeurs)
{
    TRecalculTaux(*module).RecalculTauxCotisations(Valeurs);
    // The recomputed rates wait in the two queries of the module until this call writes both of
    // them to the database. The assertion leaves only this method when it fails, so the calling
    // test goes on.
    ASSERT_TRUE(ValiderMisesAJour(base(), {&module->QrContFormPro, &module->QrPeriodes}));
}

void Cotisations::recette(const QDate& Jour, double Montant)
{
    // The receipt belongs to the year of its day, made (not current) when there is none.
    int annee
        = valeur(QStringLiteral("SELECT FIRST 1 ID FROM EXERCICES WHERE :J BETWEEN DT_DEB_EX AND DT_FIN_EX"), {{QStringLiteral("J"), Jour}}).toInt();
    // No year around that day reads as 0, a number the counter never gives since it is raised
    // before use. The year made here takes the next number and stays out of the default, so a
    // receipt of 2024 does not move the current year.
    if (annee == 0) {
        annee = ++exercice_;
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), annee}, {QStringLiteral("DT_DEB_EX"), QDate(Jour.year(), 1, 1)},
                {QStringLiteral("DT_FIN_EX"), QDate(Jour.year(), 12, 31)}, {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")},
                {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    }
    // COALESCE gives the first receipt the number 1, as MAX over an empty table is null.
    const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM RECETTE")).toInt();
    inserer(QStringLiteral("RECETTE"),
        {{QStringLiteral("ID_EXERCICE"), annee}, {QStringLiteral("ID"), id}, {QStringLiteral("ORDER_ID"), 1}, {QStringLiteral("RC_DATE"), Jour},
            {QStringLiteral("RC_MONTANT"), Montant}});
}

QVariant Cotisations::periode(int Annee, const char* Colonne)
{
    // A column name cannot be a bound parameter, so it is put into the text and only the year is
    // bound.
    return valeur(QStringLiteral("SELECT %1 FROM PERIODES WHERE ANNEE = :ANNEE").arg(QLatin1String(Colonne)), {{QStringLiteral("ANNEE"), Annee}});
}

QVariant Cotisations::formation(int Annee)
{
    return valeur(QStringLiteral("SELECT TX_CONT_FORM FROM CONT_FORM_PRO WHERE ANNEE = :ANNEE"), {{QStringLiteral("ANNEE"), Annee}});
}

// Made for comparing two states as a whole: rows are sorted by year and each value ends with a
// semicolon, so two equal texts mean the same values at the same places.
QString Cotisations::tables()
{
    QString texte;
    for (const char* table : {"PERIODES", "CONT_FORM_PRO"}) {
        TQuery lignes;
        lignes.SetDatabase(&base());
        lignes.SetSQL(QStringLiteral("SELECT * FROM %1 ORDER BY ANNEE").arg(QLatin1String(table)));
        lignes.Open();
        for (; !lignes.Eof(); lignes.Next()) {
            for (int i = 0; i < lignes.FieldCount(); ++i)
                texte += lignes.Fields(i).AsString() + QLatin1Char(';');
            texte += QLatin1Char('\n');
        }
    }
    return texte;
}

Cotisations::TTarif Cotisations::tarif(bool Biens, double Brut)
{
    // Tariffs refer to articles by ART_CODE, so they are removed before them. With both tables
    // empty, the queries on 'A1' below can only find the tariff of this call.
    sql(QStringLiteral("DELETE FROM ART_TARIF"));
    sql(QStringLiteral("DELETE FROM ARTICLES"));
    inserer(QStringLiteral("ARTICLES"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("A1")}, {QStringLiteral("ART_LIBCOURT"), QStringLiteral("Article")},
            {QStringLiteral("TYPE_ART"), QLatin1String(Biens ? "Biens" : "Services")}, {QStringLiteral("ACTIF"), QStringLiteral("T")},
            {QStringLiteral("ART_PRIX_ACHAT"), 0}});
    inserer(QStringLiteral("ART_TARIF"),
        {{QStringLiteral("ART_CODE"), QStringLiteral("A1")}, {QStringLiteral("ART_TAR_ID"), 1},
            {QStringLiteral("ART_TAR_LIB"), QStringLiteral("Tarif")}, {QStringLiteral("PRIX_REVIENT"), 0}, {QStringLiteral("ART_PRIX_BRUT"), Brut}});
    // The amounts are computed inside the database by this procedure, so the columns must be read
    // after it.
    sql(QStringLiteral("EXECUTE PROCEDURE MAJ_TARIF_ARTICLES 'F', 'F', :EXERCICE"), {{QStringLiteral("EXERCICE"), exercice_}});
    const auto colonne = [this](const char* nom) {
        return valeur(QStringLiteral("SELECT %1 FROM ART_TARIF WHERE ART_CODE = 'A1'").arg(QLatin1String(nom))).toDouble();
    };
    // The order is that of the members of TTarif. All five are doubles, so two swapped columns
    // would still compile and give wrong amounts without notice.
    return {colonne("MNT_CHARGES_SOC"), colonne("MNT_CONT_FORM"), colonne("MNT_FRAIS_CHAMBRE"), colonne("MNT_CHARGES"), colonne("ART_PRIX_VENTE")};
}
