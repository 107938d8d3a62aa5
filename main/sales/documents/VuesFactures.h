#pragma once
// What the sales data module asks of the screens open on it, without seeing their widgets: the
// documents list that created it, the entry screen of a document, the line dialog, the options
// dialog. Each hands itself to the module while it is open (its members VueListe, VueSaisie,
// VueLigne, VueOptions); the module holds none otherwise and then leaves these steps out. The
// rules name the controls they act on by their object names.

#include <QString>

// The controls of an open window, by object name. A name the window does not hold is ignored.
class TVueControles {
public:
    virtual ~TVueControles() = default;
    virtual void Activer(const QString& Controle, bool Actif) = 0;
    virtual void Montrer(const QString& Controle, bool Visible) = 0;
    virtual void Focaliser(const QString& Controle) = 0;
    // The text of a label or an edit.
    virtual void Afficher(const QString& Controle, const QString& Texte) = 0;
    virtual void Cocher(const QString& Controle, bool Coche) = 0;
    virtual bool EstCoche(const QString& Controle) const = 0;
    // The highest value a numeric edit takes, 0 for none.
    virtual void Maximum(const QString& Controle, double Valeur) = 0;
    // A refused check keeps the window open: the result its button would give is cleared.
    virtual void AnnulerResultat() = 0;
};

// The entry screen of a document.
class TVueSaisieFacture : public TVueControles {
public:
    // Its own navigation controls over the lines.
    virtual void MajBoutonsNavigation() = 0;
    // Fills the whole screen again from the current header, its kind and the list's modes.
    virtual void AfficherDocument() = 0;
    // Recomputes the totals of the document and writes the totals panel.
    virtual void AfficherTotaux() = 0;
    // Closes the screen, as its close button does once nothing is pending.
    virtual void Fermer() = 0;
};

// The line dialog open on the current line: the one of a document with VAT, or the other.
class TVueLigneFacture : public TVueControles {
public:
    virtual bool AvecTVA() const = 0;
    // Makes the page of that name the current one.
    virtual void MontrerPage(const QString& Page) = 0;
    // Runs the button of that name as a click would.
    virtual void Cliquer(const QString& Bouton) = 0;
    // The designation editor shows the line's ART_DESIGNATION again.
    virtual void RafraichirDesignation() = 0;
    // The designation editor holds this document (HTML) in place of what it held.
    virtual void RemplacerDesignation(const QString& Html) = 0;
    // Its sales-account box lists the disbursement accounts, or the sales accounts.
    virtual void ListerComptesDebours(bool Debours) = 0;
};

// The documents list that created the module.
class TVueListeFactures {
public:
    virtual ~TVueListeFactures() = default;
    // The text of its entity box: "TOUTES", the company name or an entity's.
    virtual QString EntiteChoisie() const = 0;
    // Its navigation and action buttons, after the current document changed.
    virtual void MajBoutons() = 0;
    // True while its box that shows every document is ticked.
    virtual bool ToutesAffichees() const = 0;
};
