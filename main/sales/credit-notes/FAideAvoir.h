#pragma once
// A customer's credit notes: what each credited, what was refunded of it and what is left, with
// their totals; a note settled by a refund is struck through. Nothing is chosen here.

#include "FListeSelection.h"

class QLabel;

class TFrmAideAvoirClient : public TFrmListeSelection {
    Q_OBJECT
public:
    explicit TFrmAideAvoirClient(const QString& CliCode, QWidget* parent = nullptr);

    QPushButton* BtnFermer;
    QLabel* LblTotalAvoir;
    QLabel* LblTotalRembourse;
    QLabel* LblTotalReste;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TSQuery* QrTotaux;
};

void VisuAvoirsClient(const QString& CliCode);
