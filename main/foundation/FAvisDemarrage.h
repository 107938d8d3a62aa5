#pragma once
// A notice shown at start until the user ticks "Ne plus afficher à l'ouverture de l'application":
// each click on the box writes its state as a boolean of section "product_installation".

#include <QDialog>

class QCheckBox;
class QLabel;

class TFrmAvisDemarrage : public QDialog {
    Q_OBJECT
public:
    TFrmAvisDemarrage(const QString& Titre, const QString& Texte, const QString& Drapeau, QWidget* parent = nullptr);

    QLabel* LblTexte;
    QCheckBox* CbxAfficher;
    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString drapeau_;
};
