#pragma once
// The PDF layouts of this folder given to the preview of the other editions, by their codes:
// article sheet ("AT") and list ("TA"), overdue quotes and invoices ("AF"), stock alert ("AS"),
// invoices between two dates ("DF") and customer history ("HC"). Run once at start.

void DefinirEditionsListesPDF();
