#pragma once
// The entry dialog of a code/label table, on the current row of its data module's query, which
// the opener has put in insert or edit state: "Enregistrer" posts and reads the list again on the
// same key, "Annuler" (after the question when the settings ask for it) reverts, "Fermer" closes.
// However the dialog closes, a row still being entered is reverted: the list never keeps a
// half-entered row that a later command would post. The refused checks of the data module focus
// the dialog's entries.

#include "VueReference.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class TDonneesReference;
class TFieldBinder;

class TSaisieReference : public QDialog, public TVueSaisieReference {
    Q_OBJECT
public:
    // Creation 1 enters a new row, 0 modifies the current one.
    TSaisieReference(const QString& Nom, const QString& Titre, TDonneesReference* Module, const QStringList& Cles, int Creation, QWidget* parent);
    ~TSaisieReference() override;

    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnFermer;
    const int Creation;

    void Montrer(const QString& Controle) override;
    void done(int Resultat) override;
    void setVisible(bool Visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // An edit or check box bound to the field, on its own row with its label.
    QWidget* Entree(QWidget* Controle, const QString& Nom, const QString& Libelle, const QString& Champ, int Longueur = 0, const QString& Bulle = {});
    // A control across the whole width, on the next row.
    void Ligne(QWidget* Controle);
    // A labelled row of controls.
    void Ligne(const QString& Libelle, QWidget* Controle);
    void Ligne(const QString& Libelle, QLayout* Controles);
    // The panel PnlEntite of a record kept under an entity: "Autre Entité" (CbxEntite), the entity
    // shown from ENTITE_RAISOC (EdAideEntite, read only) and its search button (BtnAideEntite), on
    // the next row.
    QWidget* PanneauAutreEntite(QCheckBox*& CbxEntite, QLineEdit*& EdAideEntite, QPushButton*& BtnAideEntite);
    QGridLayout* Entrees;
    TFieldBinder* Binder;
    TDonneesReference* Module;
    // Escape works as "Annuler" (with its question); otherwise as "Fermer".
    bool EchapAnnule = true;
    // "Annuler" asks its question whatever the settings say.
    bool AnnulationToujoursConfirmee = false;
    // What "Enregistrer" runs once the typed values are written: the post of the row.
    virtual void Enregistrer();

private:
    void BtnEnregistrerClick();
    void BtnAnnulerClick();
    void MajBoutons();

    QStringList cles_;
    int lignes_ = 0;
};
