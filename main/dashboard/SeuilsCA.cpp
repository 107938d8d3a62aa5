/*
 * Measures the turnover of the fiscal year against the yearly ceilings and VAT thresholds, then
 * turns the result into panel lines, texts and alert levels. CalculerSeuilsCA does the reading: it
 * fixes the period, sums the yearly rows and takes the achieved amounts from
 * CalculTableauBordPeriode. AffichageSeuils arranges that result without reading anything, so both
 * calls need the same TGenreActivite: an amount the calculation left out stays 0 on the panel.
 * Shares travel as optionals, so a ceiling of 0 reaches the alerts and texts as "no share" rather
 * than as a division by zero.
 */
#include "SeuilsCA.h"

#include "DeclarationModule.h"
#include "FormatNombre.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "TableauBord.h"
#include "UPaiCom1.h"
#include "UStdDate.h"

#include <algorithm>

using namespace donnees;

TGenreActivite GenreActivite(int Code)
{
    // No code stands in two lists, so the order of the tests does not matter: 12 is Mixte, and 40,
    // found in none, is Aucun.
    static const int biens[] = {0, 5, 10, 15, 20, 30, 45, 55, 65};
    static const int mixte[] = {1, 2, 6, 11, 12, 16, 21, 22, 31, 32, 46, 56, 66};
    static const int services[] = {3, 4, 7, 13, 14, 17, 23, 24, 33, 34, 47, 57, 67};
    const auto dans = [Code](const auto& codes) { return std::find(std::begin(codes), std::end(codes), Code) != std::end(codes); };
    if (dans(biens))
        return TGenreActivite::Biens;
    if (dans(mixte))
        return TGenreActivite::Mixte;
    if (dans(services))
        return TGenreActivite::Services;
    return TGenreActivite::Aucun;
}

TSeuilsCA CalculerSeuilsCA(TGenreActivite Genre)
{
    TSeuilsCA s;
    // Exercice stays false, which tells the caller that none of the figures was computed.
    if (IdExerciceCourant == 0)
        return s;
    s.Exercice = true;
    TMdBaseFactDev& base = *MdBaseFactDev;
    TQuery& societe = base.QrEntreprise;
    if (!societe.Active())
        societe.Open();
    const QDate activite = societe.IsEmpty() ? QDate() : Champ(societe, "DT_DEBUT_ACT").AsDateTime().date();
    // An activity begun during the fiscal year shortens the period: with a year opening on 1
    // January and a start on 1 April, Debut is 1 April. An earlier or missing start date leaves
    // the first day of the fiscal year.
    s.Debut = activite.isValid() && activite >= DebutExerciceCourant ? activite : DebutExerciceCourant;
    s.Fin = FinExerciceCourant;

    const int premiere = s.Debut.year();
    const int derniere = s.Fin.year();
    // Before 2019 the ceilings were prorated to the days of each year the period covers.
    const bool prorata = DebutExerciceCourant.year() < 2019;
    for (int annee = premiere; annee <= derniere; ++annee) {
        Rouvrir(base.QrPeriode, {{"ANNEE", annee}});
        // This return leaves the sums of the preceding years in the ceilings and the achieved
        // amounts at 0, so AnneeManquante must be tested before the figures are used.
        if (base.QrPeriode.IsEmpty()) {
            base.QrPeriode.Close();
            s.AnneeManquante = annee;
            return s;
        }
        const double biens = Champ(base.QrPeriode, "BIENS_SEUIL").AsFloat();
        const double services = Champ(base.QrPeriode, "SERV_SEUIL").AsFloat();
        base.QrPeriode.Close();
        int jours = 0;
        if (annee == premiere && annee == derniere)
            jours = NbreJoursEntre2Dates(s.Debut, s.Fin);
        else if (annee == premiere)
            jours = NbreJoursEntre2Dates(s.Debut, QDate(annee, 12, 31));
        else if (annee == derniere)
            jours = NbreJoursEntre2Dates(QDate(annee, 1, 1), s.Fin);
        if (prorata) {
            const int joursAnnee = AnneeBissextile(quint16(annee)) ? 366 : 365;
            // A ceiling of 36 500 with 100 days covered in a 365-day year adds 10 000.
            s.PlafondBiens += arrondi(biens * jours / joursAnnee, 2);
            s.PlafondServices += arrondi(services * jours / joursAnnee, 2);
        } else {
            s.PlafondBiens += biens;
            s.PlafondServices += services;
        }
        Rouvrir(base.QrSeuilsTVA, {{"ANNEE", annee}});
        // Thresholds are added whole, even when the ceilings are prorated. A year without a row
        // adds nothing and, unlike a missing ceiling, does not stop the calculation.
        if (!base.QrSeuilsTVA.IsEmpty()) {
            s.SeuilTVABiens += Champ(base.QrSeuilsTVA, "SEUILS_TVA_TOLERANCE_BIENS").AsFloat();
            s.SeuilTVAServices += Champ(base.QrSeuilsTVA, "SEUILS_TVA_TOLERANCE_SERVICES").AsFloat();
        }
        base.QrSeuilsTVA.Close();
    }
    s.PlafondBiens = arrondi(s.PlafondBiens, 2);
    s.PlafondServices = arrondi(s.PlafondServices, 2);
    s.SeuilTVABiens = arrondi(s.SeuilTVABiens, 2);
    s.SeuilTVAServices = arrondi(s.SeuilTVAServices, 2);

    // The ceilings are compared with the turnover of all entities, whichever one the dashboard is
    // showing.
    const TSortiesTableauBord sp = CalculTableauBordPeriode(s.Debut, s.Fin, QStringLiteral("TOUTES"));
    const auto somme = [&sp](std::initializer_list<const char*> noms) {
        double total = 0;
        for (const char* nom : noms)
            total += sp(nom);
        return arrondi(total, 2);
    };
    // Mixte passes both tests and fills both amounts; Aucun passes neither and leaves them at 0.
    if (Genre == TGenreActivite::Biens || Genre == TGenreActivite::Mixte)
        s.RealiseBiens = somme({"MNT_BIENS_REGLEE", "MNT_CA_INIT_BIENS", "ACPT_PP_BIENS", "AVOIR_RBT_BIENS"});
    if (Genre == TGenreActivite::Services || Genre == TGenreActivite::Mixte)
        s.RealiseServices = somme({"MNT_SERV_REGLEE", "MNT_CA_INIT_SERV", "ACPT_PP_SERV", "AVOIR_RBT_SERV"});
    return s;
}

std::optional<double> PourcentageSeuil(double Montant, double Base)
{
    if (Base == 0)
        return std::nullopt;
    return arrondi(Montant / Base * 100, 2);
}

namespace {

// Orange is the first percentage that is no longer green; the red limit of 90 is common to both
// alerts. A share of 78 is therefore orange for AlerteCA, which starts at 75, and still green for
// AlerteTVA, which starts at 80.
TAlerte Alerte(std::optional<double> Pourcentage, double Orange)
{
    if (!Pourcentage)
        return TAlerte::Aucune;
    if (*Pourcentage < Orange)
        return TAlerte::Vert;
    return *Pourcentage < 90 ? TAlerte::Orange : TAlerte::Rouge;
}

TLigneSeuil Ligne(double Plafond, double Realise, double SeuilTVA)
{
    TLigneSeuil l;
    l.Visible = true;
    l.Plafond = Plafond;
    l.Realise = Realise;
    l.SeuilTVA = SeuilTVA;
    l.Pourcentage = PourcentageSeuil(Realise, Plafond);
    l.PourcentageTVA = PourcentageSeuil(Realise, SeuilTVA);
    return l;
}

} // namespace

TAlerte AlerteCA(std::optional<double> Pourcentage)
{
    return Alerte(Pourcentage, 75);
}

TAlerte AlerteTVA(std::optional<double> Pourcentage)
{
    return Alerte(Pourcentage, 80);
}

TAffichageSeuils AffichageSeuils(const TSeuilsCA& Seuils, TGenreActivite Genre)
{
    TAffichageSeuils a;
    const QString entete = QStringLiteral("Chiffre d'affaires maximum pour l'exercice : ");
    switch (Genre) {
    case TGenreActivite::Biens:
        a.Biens = Ligne(Seuils.PlafondBiens, Seuils.RealiseBiens, Seuils.SeuilTVABiens);
        a.Titre = entete + TexteMontantSeuil(Seuils.PlafondBiens);
        break;
    case TGenreActivite::Mixte:
        // For a mixed activity the goods line carries the whole turnover, and the services line
        // the part that has its own lower limit. With 50 000 of goods and 20 000 of services, the
        // lines show 70 000 and 20 000.
        a.Biens = Ligne(Seuils.PlafondBiens, Seuils.RealiseBiens + Seuils.RealiseServices, Seuils.SeuilTVABiens);
        a.Services = Ligne(Seuils.PlafondServices, Seuils.RealiseServices, Seuils.SeuilTVAServices);
        a.Titre = entete + TexteMontantSeuil(Seuils.PlafondBiens) + QStringLiteral(" de vente de biens dont ")
            + TexteMontantSeuil(Seuils.PlafondServices) + QStringLiteral(" de ventes de services");
        break;
    case TGenreActivite::Services:
        a.Services = Ligne(Seuils.PlafondServices, Seuils.RealiseServices, Seuils.SeuilTVAServices);
        a.Titre = entete + TexteMontantSeuil(Seuils.PlafondServices) + QStringLiteral(" de vente de services");
        break;
    case TGenreActivite::Aucun:
        break;
    }
    return a;
}

QString TexteMontantSeuil(double Montant)
{
    return FormatFloat(QStringLiteral("### ##0.00 €"), Montant).trimmed();
}

QString TextePourcentageSeuil(std::optional<double> Pourcentage)
{
    return Pourcentage ? FormatFloat(QStringLiteral("##0.00%"), *Pourcentage).trimmed() : QStringLiteral("N/A");
}
