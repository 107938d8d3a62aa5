#pragma once
// "Import Articles/Prestations": the sheet shown as read, the column of each article attribute
// and the default of the attributes without one, and the run of the import.

#include "ImportArticles.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

class TFrmImpDataArticles : public QDialog {
    Q_OBJECT
public:
    TFrmImpDataArticles(QWidget* Parent, TFeuilleLue Feuille);
    ~TFrmImpDataArticles() override;

    // The spin boxes by their names (SEArtCode …), each with its caption.
    std::map<QString, QSpinBox*> Colonnes;
    QCheckBox* CbxEnteteFichier;
    QCheckBox* CbxMettreAJourDesignation;
    QComboBox* CBProdDefaut;
    QComboBox* CbProduitsFF;
    QComboBox* CbFouDefaut;
    QCheckBox* CbxGestionStock;
    QCheckBox* CbxAlerteStock;
    QLineEdit* EdStockLimiteDefaut;
    QLineEdit* EdPrixAchatDefaut;
    QLineEdit* EdPrixVenteDefaut;
    QLineEdit* EdTarifDefaut;
    QCheckBox* CbxRattacher;
    QLineEdit* EdPRixAchatTarifDefaut;
    QTableView* AdvListeProd;
    QPushButton* BtnImporter;
    QPushButton* BtnFermer;

    // The mapping and defaults as the window shows them.
    TCorrespondanceImport Correspondance() const;
    void Importer();

private:
    QSpinBox* Colonne(const char* Nom) const { return Colonnes.at(QString::fromLatin1(Nom)); }
    void PresetActivite();
    void SuivreDefaut(QSpinBox* Boite, QWidget* Defaut);
    void SuivreTarif();
    void BlocTarif();
    void ControlerMontant(QLineEdit* Montant);

    TFeuilleLue feuille_;
    std::map<QWidget*, QLabel*> libellesDefaut_;
};

inline TFrmImpDataArticles* FrmImpDataArticles = nullptr;
