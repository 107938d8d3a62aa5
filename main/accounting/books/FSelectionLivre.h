#pragma once
// The period window of a legal book: the base selection window with the box "Hors débours".
// "Valider" checks the period, then edits the book (an empty book tells so, a cancelled print
// choice prints nothing) and closes the window whatever came of it.

#include "FSelection.h"
#include "QuickRep.h"
#include "Livres.h"
#include "Messages.h"

#include <functional>

class QCheckBox;

class TFrmSelectionLivre : public TFrmSelection {
    Q_OBJECT
public:
    QCheckBox* CbxHorsDebours;

    // The period typed and the state of the box; the entity is every one.
    TSelectionLivre Selection() const;

protected:
    TFrmSelectionLivre(const QString& Nom, const QString& Titre, QWidget* parent);

    void BtnOuiClick() override;
    // Opens the book on the selection, asks how to print and prints it.
    virtual void Editer(const TSelectionLivre& Selection) = 0;
};

// Editer of a book: Ouvrir opens its lines (false when there is none: Vide is told), then the
// print choice and the layout TEdition made from the selection and the amounts, its report
// Rapport printed or previewed under Code.
template <class TEdition>
void EditerLivre(const TSelectionLivre& Selection, bool (*Ouvrir)(const TSelectionLivre&, TMontantsLivre&), const QString& Vide, const QString& Code,
    TQuickRep TEdition::*Rapport);

// The print choice, then the layout built with its black-and-white answer (Construire), which
// hands its report to Sortir: printed at once, or given to Apercu. Nothing when cancelled.
void ImprimerAuChoix(const std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>& Construire,
    const std::function<void(TQuickRep& Rapport)>& Apercu);

// The print choice, then the layout built with its black-and-white answer (Construire), printed
// at once or previewed: the preview keeps the code, the period, the débours flag and the six
// amounts in the layout's order for its PDF.
void ImprimerLivre(const QString& Code, const TSelectionLivre& Selection, const TMontantsLivre& Montants,
    const std::function<void(bool NoirEtBlanc, const std::function<void(TQuickRep& Rapport)>& Sortir)>& Construire);

template <class TEdition>
void EditerLivre(const TSelectionLivre& Selection, bool (*Ouvrir)(const TSelectionLivre&, TMontantsLivre&), const QString& Vide, const QString& Code,
    TQuickRep TEdition::*Rapport)
{
    TMontantsLivre m;
    if (!Ouvrir(Selection, m)) {
        MessageDlgInfo(Vide);
        return;
    }
    ImprimerLivre(Code, Selection, m, [&](bool NoirEtBlanc, const auto& Sortir) {
        TEdition edition(
            Selection.Debut, Selection.Fin, NoirEtBlanc, Selection.HorsDebours, m.InitTTC, m.InitHT, m.InitTVA, m.TotalTTC, m.TotalHT, m.TotalTVA);
        Sortir(edition.*Rapport);
    });
}
