/*
 * Keeps what the module did to a screen in plain public members, so a test can read them
 * afterwards or set the answers beforehand. Maps hold the last state given to each control, lists
 * hold calls in order with repeats, and counters hold how often a call came. Nothing is reset
 * between steps, so a test that watches one step clears the member first or compares with its
 * earlier value.
 */
#pragma once
// Stand-ins of the sales screens for the data module's tests: they record what the module asks
// of them and give the answers a test sets.

#include "VueClient.h"
#include "VuesFactures.h"

#include <QStringList>

#include <map>

// Built over the view interface given as Vue, so that several screens share one recording of their
// controls. Vue has to declare these methods as virtual, or the overrides do not compile.
template <class Vue> struct ControlesEnregistres : Vue {
    std::map<QString, bool> actifs, visibles, coches;
    std::map<QString, QString> textes;
    std::map<QString, double> maximums;
    QStringList focus; // every control given the focus, in order
    int resultatsAnnules = 0;

    void Activer(const QString& Controle, bool Actif) override { actifs[Controle] = Actif; }
    void Montrer(const QString& Controle, bool Visible) override { visibles[Controle] = Visible; }
    void Focaliser(const QString& Controle) override { focus << Controle; }
    void Afficher(const QString& Controle, const QString& Texte) override { textes[Controle] = Texte; }
    void Cocher(const QString& Controle, bool Coche) override { coches[Controle] = Coche; }
    bool EstCoche(const QString& Controle) const override
    {
        // Reads the map that Cocher writes, so a test can tick a box in advance and the module
        // sees it ticked. A box never set counts as unticked.
        const auto c = coches.find(Controle);
        return c != coches.end() && c->second;
    }
    void Maximum(const QString& Controle, double Valeur) override { maximums[Controle] = Valeur; }
    void AnnulerResultat() override { ++resultatsAnnules; }

    // The state last given to a control: -1 never set, else 0 or 1.
    int actif(const QString& Controle) const
    {
        const auto a = actifs.find(Controle);
        return a == actifs.end() ? -1 : int(a->second);
    }
    QString texte(const QString& Controle) const
    {
        // An empty result means either no text yet or an empty one; textes itself tells them
        // apart.
        const auto t = textes.find(Controle);
        return t == textes.end() ? QString() : t->second;
    }
};

struct SaisieEnregistree : ControlesEnregistres<TVueSaisieFacture> {
    int navigations = 0, affichages = 0, totaux = 0, fermetures = 0;
    void MajBoutonsNavigation() override { ++navigations; }
    void AfficherDocument() override { ++affichages; }
    void AfficherTotaux() override { ++totaux; }
    void Fermer() override { ++fermetures; }
};

struct OptionsEnregistrees : ControlesEnregistres<TVueControles> { };

// The page and the designation keep only the last value, while clics keeps the whole sequence of
// buttons.
struct LigneEnregistree : ControlesEnregistres<TVueLigneFacture> {
    bool tva = true;
    QString page;
    QStringList clics;
    int rafraichissements = 0;
    QString designation; // what the editor was given to hold
    bool AvecTVA() const override { return tva; }
    void MontrerPage(const QString& Page) override { page = Page; }
    void Cliquer(const QString& Bouton) override { clics << Bouton; }
    void RafraichirDesignation() override { ++rafraichissements; }
    void RemplacerDesignation(const QString& Html) override { designation = Html; }
    int comptesDebours = -1; // -1 never asked
    // Stored as 0 or 1, so that a request with false differs from no request at all.
    void ListerComptesDebours(bool Debours) override { comptesDebours = int(Debours); }
};

// The two answers start at the widest choice, all entities and all documents; a test narrows them
// before calling the module.
struct ListeEnregistree : TVueListeFactures {
    QString entite = QStringLiteral("TOUTES");
    int majBoutons = 0;
    QString EntiteChoisie() const override { return entite; }
    void MajBoutons() override { ++majBoutons; }
    bool toutes = true; // the box that shows every document
    bool ToutesAffichees() const override { return toutes; }
};

struct ContactEnregistre : TVueSaisieClient {
    QStringList focus;
    int resultatsAnnules = 0;
    // Only the control's name is kept; the first argument is dropped, so a test cannot check it
    // here.
    void MontrerControle(const QString&, const QString& Controle) override { focus << Controle; }
    void AnnulerResultat() override { ++resultatsAnnules; }
};
