#pragma once
// The turnover of the open fiscal year against the ceilings of the micro-enterprise regime and,
// for a company in the VAT franchise, against the VAT thresholds: the sums of the covered years,
// the turnover achieved by goods and services, and what each line of the panel shows.

#include <QDate>
#include <QString>

#include <optional>

// The activity codes by what they sell; Aucun for a code of no kind.
enum class TGenreActivite { Biens, Mixte, Services, Aucun };
TGenreActivite GenreActivite(int Code);

struct TSeuilsCA {
    // A fiscal year is open; without one only placeholders are shown.
    bool Exercice = false;
    // The first covered year without ceilings (PERIODES row), 0 when every year has them.
    int AnneeManquante = 0;
    QDate Debut, Fin;
    double PlafondBiens = 0, PlafondServices = 0, SeuilTVABiens = 0, SeuilTVAServices = 0;
    double RealiseBiens = 0, RealiseServices = 0;
};

// From the current fiscal year, the start of activity, the yearly ceilings and thresholds and
// TABLEAU_BORD over the period (every entity).
TSeuilsCA CalculerSeuilsCA(TGenreActivite Genre);

// arrondi(Montant ÷ Base × 100, 2); none for a base of 0.
std::optional<double> PourcentageSeuil(double Montant, double Base);

enum class TAlerte { Aucune, Vert, Orange, Rouge };
// Turnover: green under 75 %, orange from 75 % to under 90 %, red from 90 %.
TAlerte AlerteCA(std::optional<double> Pourcentage);
// VAT threshold: green under 80 %, orange from 80 % to under 90 %, red from 90 %.
TAlerte AlerteTVA(std::optional<double> Pourcentage);

// One line of the panel: its ceiling, what was achieved and the two shares.
struct TLigneSeuil {
    bool Visible = false;
    double Plafond = 0, Realise = 0, SeuilTVA = 0;
    std::optional<double> Pourcentage, PourcentageTVA;
};
struct TAffichageSeuils {
    // Goods on line 1, services on line 2; for a services-only company the services line is
    // shown on line 1 and the goods line is hidden.
    TLigneSeuil Biens, Services;
    QString Titre;
};
TAffichageSeuils AffichageSeuils(const TSeuilsCA& Seuils, TGenreActivite Genre);

// "### ##0.00 €" and "##0.00%", without a leading blank; "N/A" for no share.
QString TexteMontantSeuil(double Montant);
QString TextePourcentageSeuil(std::optional<double> Pourcentage);
