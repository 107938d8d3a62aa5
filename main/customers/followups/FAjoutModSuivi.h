#pragma once
// "Ajout / Modification de suivi client": the entry of the current follow-up of the customer data
// module, which the opener has put in insert or edit state; "Enregistrer" writes it at once.

#include "VueSaisieClient.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditeurMentions;
class TFieldBinder;
class TSDataSource;
class TMdClient;

class TFrmAjoutModSuivi : public QDialog, public TVueSaisieClient {
    Q_OBJECT
public:
    // Creation 1 for a new follow-up, 0 for a modification.
    TFrmAjoutModSuivi(QWidget* AOwner, int Creation);
    ~TFrmAjoutModSuivi() override;

    QLabel *LblNumero, *LblDateCreation, *LblDateModification;
    QComboBox* EdTypeSuivi;
    QPushButton* BtnAjoutDepense;
    QComboBox* EdStatus;
    QLineEdit* EdTpsPasse;
    QLineEdit* EdResume;
    TEditeurMentions* rve;
    QPushButton *BtnImprimer, *BtnEnregistrer, *BtnAnnuler, *BtnFermer;
    const int Creation;

    // The title asked (empty when the dialog is left), then the print table filled.
    void PreparerImpression(QString& Titre);
    // The print choice with mail: the report printed or previewed, then mailed as a PDF.
    void BtnImprimerClick();

    void MontrerControle(const QString& Page, const QString& Controle) override;
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* Objet, QEvent* Evenement) override;

private:
    // The types and the states of the two lists, read again.
    void RemplirListes();
    void BtnAjoutDepenseClick();
    void BtnEnregistrerClick();
    void BtnAnnulerClick();

    TMdClient& module_;
    TSDataSource* source_;
    TFieldBinder* liaison_;
};

inline TFrmAjoutModSuivi* FrmAjoutModSuivi = nullptr;
