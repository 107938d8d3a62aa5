#pragma once
// "Rattacher un document": a file of the disk filed, where it lies, for a record, with a type
// and a name.

#include "ProprietaireDocument.h"
#include "VueReference.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TFieldBinder;

class TFrmAjoutDocStd : public QDialog, public TVueSaisieReference {
    Q_OBJECT
public:
    // MdDocuments must exist while the window is open.
    TFrmAjoutDocStd(QWidget* Owner, const TProprietaireDocument& Proprietaire);
    ~TFrmAjoutDocStd() override;

    QComboBox* CbxTypeDoc;
    QLineEdit* EdLibelle;
    QPushButton *BtnSelFichier, *BtnAjoutDoc, *BtnFermer, *BtnAnnuler, *BtnEnregistrer;
    QLabel* LblFichier;

    void Montrer(const QString& Controle) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChargerTypes();
    void SelectionnerFichier();
    void Enregistrer();
    void Annuler();
    void AjouterType();

    TProprietaireDocument proprietaire_;
    TDataSource* source_;
    TFieldBinder* binder_;
};

// The attach window over a documents module of its own, modal over the caller.
void RattacherDocument(QWidget* Appelant, const TProprietaireDocument& Proprietaire);
