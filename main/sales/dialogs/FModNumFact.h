#pragma once
// The new number of an existing draft document, typed by hand and written everywhere by the
// database in one transaction: a failure writes nothing and keeps the dialog open.

#include <QDialog>
#include <QString>

class HtmlLabel;
class QLineEdit;
class QPushButton;

class TFrmModNumFact : public QDialog {
    Q_OBJECT
public:
    TFrmModNumFact(const QString& TypeDF, const QString& AncienNumero, QWidget* parent = nullptr);

    HtmlLabel* LblEntete;
    QLineEdit* EdAncCode;
    QLineEdit* EdNumFact;
    QPushButton* BtnOui;
    QPushButton* BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnOuiClick();

    QString typeDF_;
    QString ancienNumero_;
};
