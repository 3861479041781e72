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
INSERT INTO accnames (accnumber, accname) VALUES ('4110', 'Product sales');
INSERT INTO accnames (accnumber, accname) VALUES ('4120', 'Consulting fees');
INSERT INTO accnames (accnumber, accname) VALUES ('4130', 'Maintenance contracts');
INSERT INTO accnames (accnumber, accname) VALUES ('4140', 'Staff recharges');
INSERT INTO accnames (accnumber, accname) VALUES ('4150', 'Training revenue');
INSERT INTO accnames (accnumber, accname) VALUES ('4160', 'Spare parts sales');
INSERT INTO accnames (accnumber, accname) VALUES ('4170', 'Interest income');
INSERT INTO accnames (accnumber, accname) VALUES ('5110', 'Salaries');
INSERT INTO accnames (accnumber, accname) VALUES ('5120', 'Holiday bonus');
INSERT INTO accnames (accnumber, accname) VALUES ('5130', 'Sales commissions');
INSERT INTO accnames (accnumber, accname) VALUES ('5140', 'Social charges');
INSERT INTO accnames (accnumber, accname) VALUES ('5150', 'Vacation cover');
INSERT INTO accnames (accnumber, accname) VALUES ('5210', 'Office rent');
INSERT INTO accnames (accnumber, accname) VALUES ('5220', 'Equipment maintenance');
INSERT INTO accnames (accnumber, accname) VALUES ('5310', 'Travel');
INSERT INTO accnames (accnumber, accname) VALUES ('5320', 'Telephone');
INSERT INTO accnames (accnumber, accname) VALUES ('5330', 'Office supplies');
INSERT INTO accnames (accnumber, accname) VALUES ('5340', 'Training courses');
INSERT INTO accnames (accnumber, accname) VALUES ('5350', 'Courier services');
INSERT INTO accnames (accnumber, accname) VALUES ('5360', 'Utilities');
INSERT INTO accnames (accnumber, accname) VALUES ('5380', 'Mobile phones');
INSERT INTO accnames (accnumber, accname) VALUES ('5410', 'Professional fees');
INSERT INTO accnames (accnumber, accname) VALUES ('5910', 'Computer equipment');
INSERT INTO accnames (accnumber, accname) VALUES ('5920', 'Office furniture');
INSERT INTO accnames (accnumber, accname) VALUES ('5930', 'Leased vehicles');
INSERT INTO accnames (accnumber, accname) VALUES ('5940', 'Capitalised labour');
INSERT INTO accnames (accnumber, accname) VALUES ('5950', 'Tooling');
INSERT INTO accnames (accnumber, accname) VALUES ('5960', 'Installation costs');
