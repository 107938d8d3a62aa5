#pragma once
// The charges, net price and net margins of a tariff at the rates of the last recomputation of the
// tariffs, computed as a list reads its rows: a change of rates writes nothing per tariff, and the
// engine reads the stored prices only.

#include <QString>

#include <initializer_list>
#include <optional>
#include <unordered_map>

class TDatabase;
class TDataSet;

// The one row of TAUX_TARIFS and the eco-participation amounts, read once per opening of a list.
struct TTauxTarifs {
    bool Connus = false; // without rates (no recomputation yet, or its year lost them) the stored figures hold
    bool TroisDecimales = false;
    bool PrixUnique = false;
    // Index 0 for services, 1 for goods, in percent.
    double Cotisations[2] = {};
    double Formation[2] = {};
    double Chambre[2] = {};
    std::unordered_map<QString, double> EcoParts;
};

TTauxTarifs LireTauxTarifs(TDatabase& Base);

struct TPrixTarif {
    bool Biens = false;
    double EcoPart = 0;
    double PrixBrut = 0;
    double Cout = 0; // the purchase price or the tariff's cost, as the options say
};

struct TChargesTarif {
    double PrixVente = 0;
    double Cotisations = 0;
    double Formation = 0;
    double Chambre = 0;
    double Charges = 0;
    double MargeEuros = 0;
    double MargeNette = 0;
};

// Contributions in whole euros, prices in the settings' decimals, margins to the cent.
TChargesTarif CalculerChargesTarif(const TTauxTarifs& Taux, const TPrixTarif& Prix);

// Gives a list of articles and tariffs the figures named (ART_PRIX_VENTE, MNT_CHARGES_SOC,
// MNT_CONT_FORM, MNT_FRAIS_CHAMBRE, MNT_CHARGES, MARGE_NET_EUROS, MARGE_NETTE) as calculated
// fields, the rates read each time it opens. Its statement reads TYPE_ART, ECO_PART, ART_PRIX_ACHAT,
// ART_PRIX_BRUT, PRIX_REVIENT, ART_TAR_ID and the stored figures as ColonnesStockees gives them.
void CalculerChargesTarifs(TDataSet& Liste, std::initializer_list<const char*> Champs);

// The stored figures of the names given, read from the tariff of the alias, for a list without rates.
QString ColonnesStockees(const QString& Alias, std::initializer_list<const char*> Champs);
