// The date of the Taiwan markets now. The quote server keeps the exchanges'
// time, so its date is the trading calendar's day whatever the time zone of
// the machine the workstation runs on: at 07:00 in Taipei a machine set to UTC
// still reads the evening before. The places that date a request, a query or
// an answer with today, or pair the server's time with a date, ask here.
#pragma once

namespace markets {

// The data service's server date YYYYMMDD; Taipei's date of the moment when
// the service gives none.
int ExchangeDate();

}  // namespace markets
