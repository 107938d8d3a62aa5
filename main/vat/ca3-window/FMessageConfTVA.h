#pragma once
// The question asked before a return is generated: "Suivant" (or Enter) files it, "Annuler" (or
// Escape, or the close box) does not.

#include <QDialog>

class HtmlLabel;
class QLabel;
class QPushButton;

class TFrmMessageConfTVA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMessageConfTVA(QWidget* parent = nullptr);
    // The same question of another name and wording.
    TFrmMessageConfTVA(QWidget* parent, const QString& Nom, const QString& Message);

    QLabel* ImgTdbInactif;
    HtmlLabel* LblMessage1;
    QPushButton* BtnOui;
    QPushButton* BtnAnnuler;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The question shown modally over Proprietaire: true for "Suivant".
bool ConfirmerGenerationTVA(QWidget* Proprietaire);
