-- Version rows of the relations database; the relations come with the catalogues that read them.

INSERT INTO _Info (Field, Text, DateFormat) VALUES
  ('DBVersion', 'V1.09', NULL),
  ('DBDate', '2024-03-18', 'yyyy-mm-dd');
