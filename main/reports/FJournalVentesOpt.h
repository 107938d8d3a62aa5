#pragma once
// "Options pour la génération du journal de vente": the journal code, the date pattern and the
// length of the account numbers of the file, on the one row of JOURNAL_VT_OPT.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TMdJournalVentes;

class TFrmJournalVentesOpt : public QDialog {
    Q_OBJECT
public:
    TFrmJournalVentesOpt(TMdJournalVentes& Module, QWidget* parent = nullptr);

    QLineEdit* EdCodeJournal;
    QComboBox* EdFormatDate;
    QLineEdit* EdNbCarCpt;
    QPushButton* BtnEnregistrer;
    QPushButton* BtnAnnuler;

    void BtnEnregistrerClick();
    void BtnAnnulerClick();

private:
    TMdJournalVentes& module_;
};
