#pragma once
// Page 1 of the validation of entries ("Valider la période"): the period from the start of the
// current fiscal year to an end the user chooses, the year's end at most.

#include "FPageAssistant.h"

#include <QDate>

class HtmlLabel;
class TDateSaisie;

class TFrmMessageValider : public TPageAssistant {
    Q_OBJECT
public:
    explicit TFrmMessageValider(QWidget* parent = nullptr);

    HtmlLabel* LblExercice;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;

    // The period accepted by "Suivant".
    QDate DateDebut() const { return debut_; }
    QDate DateFin() const { return fin_; }

    // The close box and Escape ask before leaving the validation.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void Suivant() override;

private:
    QDate debut_;
    QDate fin_;
};
