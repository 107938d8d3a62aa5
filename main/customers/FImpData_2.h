#pragma once
// The customer import window: the sheet chosen in the customer list shown in a grid, the column
// number of each field typed beside it, and "Importer", which checks the mapping, imports the rows
// behind the progress window and offers the log.

#include "ImportClients.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableView;
class TMdImpData;

class TFrmImpData_2 : public QDialog {
    Q_OBJECT
public:
    TFrmImpData_2(const QString& Fichier, QWidget* parent = nullptr);
    ~TFrmImpData_2() override;

    QTableView* AdvListeProd;
    QCheckBox* CbEntete;
    QPushButton *BtnImporter, *BtnFermer;
    // The column fields by the name of their spin edit ("SpCode", "SpAdr1Fact", "SpCivCont1", ...).
    QSpinBox* Colonne(const QString& Nom) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnImporterClick();
    TColonnesClients Colonnes() const;
    QSpinBox* nouvelleColonne(const QString& Nom);

    QString fichier_;
    std::optional<TFeuilleLue> feuille_;
    std::unique_ptr<TMdImpData> module_;
    bool charge_ = false;
};
