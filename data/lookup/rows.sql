-- Version rows of the look-up database; the components come with the libraries that read them.

INSERT INTO base_tblInfo (InfoName, InfoValue) VALUES
  ('DBVersion', 'V2.14'),
  ('DBDate', '2024-04-02'),
  ('DBCompatibleVersion', 'V2.00');
