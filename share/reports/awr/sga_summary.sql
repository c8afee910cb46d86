--| The sizes of the main areas of the System Global Area at the end snapshot: the fixed part, the
--| variable part (shared, large and Java pools), the database buffers and the redo buffers.
select name, value
  from dba_hist_sga
 where snap_id = :pEndSnap
   and dbid = :pDbId
   and instance_number = :pInstNum
 order by name
