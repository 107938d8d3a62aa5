#pragma once
// The number of a document numbered by hand, typed when its kind's numbering is manual or cannot
// give one. The dialog only checks the number; its caller stores it. "Annuler" (or Esc) gives the
// caller false and an empty number: it then ends without writing anything.

#include <QDialog>
#include <QString>

class HtmlLabel;
class QLineEdit;
class QPushButton;

class TFrmNumFact : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNumFact(const QString& TypeDF, QWidget* parent = nullptr);

    HtmlLabel* LblEntete;
    QLineEdit* EdNumFact;
    QPushButton* BtnOk;
    QPushButton* BtnAnnuler;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnOkClick();

    QString typeDF_;
};

// The rules both numbering dialogs share, run inside a screen command. True when a document of the
// kind holds the number: a deposit invoice (FACTACT) for "AC", a supplier order (FOU_BDC) for
// "CF", a sales document (FACTDEV) of that very kind for any other.
bool NumeroDocumentExiste(const QString& TypeDF, const QString& Numero);
// Refuses the number typed in the edit: the error box (none for an empty message), the focus back
// in the edit, and the silent abort.
[[noreturn]] void RefuserNumero(QLineEdit& Edit, const QString& Message);
// Refuses a number holding "/" or "\".
void ControlerSeparateursNumero(QLineEdit& Edit);
