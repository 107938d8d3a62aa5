#pragma once
// What the settings data module reads and drives of its settings window, by the object names of
// the window's controls. The window implements it and hands itself to the module while it is
// open; the module holds none while no window is open and then leaves these steps out.

#include "UClassesParam.h"

#include <QString>
#include <QStringList>

class TVueParametrage {
public:
    virtual ~TVueParametrage() = default;

    // Ticked state of a check box.
    virtual bool Coche(const QString& Controle) const = 0;
    // Item index of a radio group or combo box, -1 when none is chosen.
    virtual int Choix(const QString& Controle) const = 0;
    virtual bool Visible(const QString& Controle) const = 0;
    virtual void Activer(const QString& Controle, bool Actif) = 0;
    // Text typed in an edit (the password edits).
    virtual QString Texte(const QString& Controle) const = 0;
    // Colour of a colour selector; 0x1FFFFFFF when none is chosen.
    virtual TColor CouleurChoisie(const QString& Selecteur) const = 0;
    // Height in pixels of the formatted text of a footer editor.
    virtual int HauteurDocument(const QString& Editeur) const = 0;
    // Turns the pager to the page and gives the control the focus (empty names move nothing).
    virtual void MontrerControle(const QString& Page, const QString& Controle) = 0;
    // The save and cancel buttons.
    virtual void BoutonsSaisie(bool Actifs) = 0;
    // Refreshes the activity page from ENT_CAISSE and ACTIVITE of the company record.
    virtual void MajControlesActivite() = 0;
    // The company name as read when the window was shown.
    virtual QString RaisonSocialeAffichee() const = 0;
    // The eleven document folders of the window, in the order of the "Chemins" values.
    virtual QStringList Dossiers() const = 0;
};
