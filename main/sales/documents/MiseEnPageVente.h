#pragma once
// The layout that prints a sales document: by its kind, its VAT status, the model and the output.

#include <QString>

#include <functional>
#include <memory>

class TEditionVente;
class TMdFactures;

enum class TSortieEdition { Papier, PDF };

struct TMiseEnPage {
    // A new layout on the module's current document; null when no layout exists for it.
    std::function<std::unique_ptr<TEditionVente>(TMdFactures& Module, bool NoirEtBlanc)> Creer;
    // The columns the layout reads the lines in the order of, separated by ";".
    QString Ordre;

    // Orders the print working set (CdsLigFact) as the layout reads it.
    void TrierLignes() const;

    explicit operator bool() const { return static_cast<bool>(Creer); }
};

// A PDF is made like paper when PDF_MENTIONS is on.
TMiseEnPage ChoixMiseEnPage(const QString& Type, bool AvecTVA, bool Regroupe, TSortieEdition Sortie);
