#pragma once
// The print tables of the follow-up and note prints, filled from the records being printed, and the
// follow-up report mailed as a PDF to the customer's document recipients.

#include <QString>

class TClientDataSet;
class TDataSet;
class TMdClient;
class TQuickRep;

// One record in CdsImpSuivi: the customer of TblClient with its head-office row read again, and the
// comment of the current follow-up.
void PreparerImpressionSuivi(TMdClient& Module);

// One record in the note print table Table: the note's customer (its name and civility given), the
// address row Adresse and the note.
void PreparerImpressionNote(TClientDataSet& Table, const TDataSet& Note, const QString& Raisoc, int Civilite, const TDataSet& Adresse);

// The e-mail addresses of the contacts of the customer who receive the documents, joined by ";".
QString DestinatairesDocuments(TMdClient& Module, const QString& CliCode);

// Writes the report of the current follow-up as its PDF, then hands it to the mail program with the
// subject "[company] - Assistance N°" and the follow-up's number; an error box when no contact
// receives the documents, and nothing is sent.
void EnvoyerSuiviParMail(TMdClient& Module, TQuickRep& Rapport);
