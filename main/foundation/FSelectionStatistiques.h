#pragma once
// The selection screen of a book's statistics: a type of entry and a third party, each possibly
// "Tous", and whether the statement adds a sub-total per fiscal year. What Imprimer gathers and
// prints is the book's own; the receipts and the purchase statistics share the rest.

#include "UClasses.h"

#include <QDialog>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TSQuery;

class TFrmSelectionStatistiques : public QDialog {
public:
    // The texts and names of one book's screen (UTF-8).
    struct TLibelles {
        const char *Nom, *Titre, *Texte;
        const char *LegendePoste, *NomPoste, *BullePoste;
        const char *LegendeTiers, *NomTiers;
        const char* BulleImprimer;
    };
    TFrmSelectionStatistiques(const TLibelles& Libelles, QWidget* parent);

    QLabel* LblTitre;
    QComboBox* CbPoste;
    QComboBox* CbTiers;
    QCheckBox* CbssTot;
    QPushButton* BtnOui;
    QPushButton* BtnFermer;

    // Builds the statement of the selection under the hourglass and, when it is to be printed,
    // asks how to print it; a failure shows its message and stops.
    void Imprimer();

protected:
    // Gathers the statement of the selection.
    virtual void Rassembler() = 0;
    // Whether the statement gathered is printed; false once its message is shown.
    virtual bool Imprimable() { return true; }
    // Prints the statement with or without its sections per fiscal year.
    virtual void Editer(bool ParExercice) = 0;

    // "Tous" then a row per record of the query, opened and closed here: the types show their
    // code, the third parties their Libelle; both keep the code.
    void RemplirPostes(TSQuery& Types, const QString& Code);
    void RemplirTiers(TSQuery& Tiers, const QString& Libelle, const QString& Code);
    // The selection as the statement takes it: a code, empty for "Tous".
    QString PosteChoisi() const;
    QString TiersChoisi() const;
    // The selection as the layouts print it after their captions: ": " and the box's text.
    QString LibellePoste() const;
    QString LibelleTiers() const;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the screen TFiche of the entity given modally; the hourglass stands while it reads its
// lists.
template <class TFiche> void AfficherSelectionStatistiques(const QString& Entite)
{
    std::unique_ptr<TFiche> fiche;
    {
        const TSablier sablier;
        fiche = std::make_unique<TFiche>(Entite);
    }
    fiche->exec();
}
