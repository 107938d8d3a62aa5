#pragma once
// "Sélectionner le type de suivi ": the follow-ups or the note of a customer, asked from the
// customer list.

#include <QDialog>

class QButtonGroup;
class QWidget;

class TFrmChoixSuiviNote : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixSuiviNote(QWidget* parent = nullptr);

    // 0 the follow-ups, 1 the note (chosen at opening).
    QButtonGroup* RgChoixSuiviNote;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// True on "Valider", with Choix the index chosen.
bool ChoixSuiviNote(int& Choix);

// The customer list's "Suivi / Note" on the current customer of the customer module: its
// follow-ups list, or its note, inserted when it has none, in the note entry.
void SuivreClient(QWidget* Appelant);
