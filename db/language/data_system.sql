-- Settings row, built-in administrator and account names of the language database.

-- Interface language 2 (English). Rate direction 0: a rate is typed and shown as US dollars per
-- unit of foreign currency, the form in which rates are stored.
INSERT INTO System (syslang, Sys1) VALUES ('2', '0');

-- The built-in administrator, active and holding every right. The password column holds the
-- argon2id hash (libsodium crypto_pwhash_str) of the initial password shown by the first-login help.
INSERT INTO users (userid, userpass, username, useractive,
                   userright01, userright02, userright03, userright04, userright05,
                   userright06, userright07, userright08, userright09, userright10,
                   userright11, userright12, userright13, userright14, userright15,
                   userright16, userright17, userright18, userright19, userright20)
VALUES ('ADMINIST', '$argon2id$v=19$m=65536,t=2,p=1$f3635rNXnpHpz3uG2iSWMw$Q7+6wYVLDFetMjs+S6FlnM4FhMAiGZkVJVTNhkyu92I', 'System Administrator', -1,
        -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1);

-- Names that the import gives to new accounts of the tutorial company 001.
INSERT INTO accnames (accnumber, accname) VALUES ('3100', 'Sales revenue');
INSERT INTO accnames (accnumber, accname) VALUES ('3200', 'Service revenue');
INSERT INTO accnames (accnumber, accname) VALUES ('4100', 'Salaries and wages');
INSERT INTO accnames (accnumber, accname) VALUES ('4110', 'Overtime');
INSERT INTO accnames (accnumber, accname) VALUES ('4200', 'Payroll taxes');
INSERT INTO accnames (accnumber, accname) VALUES ('5100', 'Bonus');
INSERT INTO accnames (accnumber, accname) VALUES ('5200', 'Profit sharing');
INSERT INTO accnames (accnumber, accname) VALUES ('6100', 'Rent');
INSERT INTO accnames (accnumber, accname) VALUES ('6110', 'Building maintenance');
INSERT INTO accnames (accnumber, accname) VALUES ('6200', 'Electricity');
INSERT INTO accnames (accnumber, accname) VALUES ('6300', 'Telephone');
INSERT INTO accnames (accnumber, accname) VALUES ('7100', 'Office equipment');
