#pragma once
// "Saisir le titre du rapport": the title a follow-up report prints under the letterhead.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFrmNomRapport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNomRapport(QWidget* parent = nullptr);

    QLineEdit* EdTitreRapport;
    QPushButton* BtnValider;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BtnValiderClick();
};

// True with the title as typed when "Valider" closed the dialog; false when it was left otherwise.
bool SaisirTitreRapport(QString& Titre);
