#pragma once
// "Scanner un document": a page scanned through a scanner of the machine, written as PDF in a
// folder the user picks and filed as an attached document of the record that opened the window.

#include "ProprietaireDocument.h"
#include "VueReference.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDataSource;
class TFieldBinder;
class TMdScanDoc;
class TScanner;

class TFrmScanDoc : public QDialog, public TVueSaisieReference {
    Q_OBJECT
public:
    TFrmScanDoc(QWidget* Owner, const QString& Chemin, const TProprietaireDocument& Proprietaire);
    ~TFrmScanDoc() override;

    TMdScanDoc* Module;
    QComboBox *CbxScanner, *CbxTypeDoc, *CbxIntent;
    QSpinBox* SpinDPI;
    QLineEdit *EdLibelle, *EdFichier;
    QLabel *LblRepertoire, *LblResolution;
    QPushButton *BtnNumeriser, *BtnAbandonner, *BtnFermer, *BtnRepertoire, *BtnRafraichir, *BtnAjoutType;

    void Montrer(const QString& Controle) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ChargerTypes();
    void ChargerScanners();
    void ChoisirScanner(int Index);
    void ChoisirRepertoire();
    void Numeriser();
    void AjouterType();
    void Activer(bool Pret);

    QString chemin_;
    TProprietaireDocument proprietaire_;
    std::unique_ptr<TScanner> scanner_;
    TDataSource* source_;
    TFieldBinder* binder_;
};

// The scanner window for the record, modal over the caller.
void NumeriserDocument(QWidget* Appelant, const TProprietaireDocument& Proprietaire);
