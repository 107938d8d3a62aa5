#pragma once
// The entry of a customer's note: the rich-text note, the reminder and its due date, on the note
// row its opener has put in insert or edit state; "Enregistrer" writes it at once.

#include "VueSaisieClient.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TDateSaisie;
class TEditeurMentions;
class TFieldBinder;
class TSDataSource;
class TSQuery;

class TFrmAjoutModNote : public QDialog, public TVueSaisieClient {
    Q_OBJECT
public:
    // Vue is the data module's slot for the open entry, held while the window lives; Creation 1
    // for a new note, 0 for a modification. The customer's name is the note row's CLI_RAISOC in
    // the notes list; the customer module gives it (Raisoc), and there the window writes the note
    // itself, the module's own write waiting for the customer's save.
    TFrmAjoutModNote(QWidget* AOwner, TSQuery& Note, TVueSaisieClient*& Vue, int Creation, const QString& Raisoc = {});
    ~TFrmAjoutModNote() override;

    QLabel *EdCliCode, *EdCliRaisoc, *EdDateCreation, *EdDateModif;
    QCheckBox* cbxRappel;
    TDateSaisie* EdDateEcheance;
    TEditeurMentions* rve;
    QPushButton *ImgCCInactif, *AdvGlowButton2;
    QPushButton *BtnImprimer, *BtnEnregistrer, *BtnAnnuler, *BtnFermer;
    const int Creation;

    // Reads the contacts of the note's customer again.
    void ChargerContacts();
    // The contacts window, or a message when the customer has none.
    void ImgCCInactifClick();
    // A contact of the note's customer entered in the contacts' own entry, then the list read again.
    void AdvGlowButton2Click();

    // The print table of the chosen source filled with the note as typed; false, after its
    // message, for a reminder without its due date.
    bool PreparerImpression();
    // The print choice, then the note printed or previewed.
    void BtnImprimerClick();

    void MontrerControle(const QString& Page, const QString& Controle) override;
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Rappel(bool Actif);
    void BtnEnregistrerClick();
    void BtnAnnulerClick();

    void Ecrire();
    // The due date typed into the note row.
    void EcrireEcheance();

    TSQuery& note_;
    const bool duClient_;
    TVueSaisieClient*& vue_;
    TSDataSource* source_;
    TFieldBinder* liaison_;
    TSQuery& contacts_;
    bool sansContact_ = true;
};

inline TFrmAjoutModNote* FrmAjoutModNote = nullptr;

// The print choice, then the note of the one-note print table of the customer module (FromClient,
// edition "NO") or of the notes module ("NO2") printed or previewed, Code as its reference.
void ImprimerNote(bool FromClient, const QString& Code);
