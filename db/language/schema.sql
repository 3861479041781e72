-- Language database: the settings row, the users and their rights, the interface texts and
-- the account names offered to the import.

-- The single settings row: syslang 1 Portuguese, 2 English; Sys1 0 or 1, direction of exchange rates.
CREATE TABLE System (
  syslang TEXT,
  Sys1 TEXT
);

-- One row per user; right k is at ordinal 3 + k. User IDs are compared without regard to case.
CREATE TABLE users (
  userid TEXT COLLATE NOCASE,
  userpass TEXT,
  username TEXT,
  useractive BOOLEAN DEFAULT 0,
  userright01 BOOLEAN DEFAULT 0,
  userright02 BOOLEAN DEFAULT 0,
  userright03 BOOLEAN DEFAULT 0,
  userright04 BOOLEAN DEFAULT 0,
  userright05 BOOLEAN DEFAULT 0,
  userright06 BOOLEAN DEFAULT 0,
  userright07 BOOLEAN DEFAULT 0,
  userright08 BOOLEAN DEFAULT 0,
  userright09 BOOLEAN DEFAULT 0,
  userright10 BOOLEAN DEFAULT 0,
  userright11 BOOLEAN DEFAULT 0,
  userright12 BOOLEAN DEFAULT 0,
  userright13 BOOLEAN DEFAULT 0,
  userright14 BOOLEAN DEFAULT 0,
  userright15 BOOLEAN DEFAULT 0,
  userright16 BOOLEAN DEFAULT 0,
  userright17 BOOLEAN DEFAULT 0,
  userright18 BOOLEAN DEFAULT 0,
  userright19 BOOLEAN DEFAULT 0,
  userright20 BOOLEAN DEFAULT 0,
  PRIMARY KEY (userid)
);

-- Interface texts in Portuguese, keyed "HF" + group + item.
CREATE TABLE Portuguese (
  textid TEXT,
  textaux1 TEXT,
  textaux2 TEXT,
  texto TEXT,
  PRIMARY KEY (textid)
);

-- Interface texts in English, keyed "HF" + group + item.
CREATE TABLE English (
  textid TEXT,
  textaux1 TEXT,
  textaux2 TEXT,
  texto TEXT,
  PRIMARY KEY (textid)
);

-- Account names that the import may give a new account of the tutorial company.
CREATE TABLE accnames (
  accnumber TEXT,
  accname TEXT,
  PRIMARY KEY (accnumber)
);
