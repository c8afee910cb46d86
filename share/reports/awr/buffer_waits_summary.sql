--| Buffer busy waits of the interval by class of block (data block, segment header, undo header,
--| undo block and so on), most time first. Waits on data blocks point at hot blocks or tables with
--| too few free lists; waits on undo headers or blocks at too few undo segments.
select e.class,
       e.wait_count - nvl(b.wait_count, 0) "Waits",
       (e.time - nvl(b.time, 0)) / 100 "Total Wait Time (s)",
       decode(e.wait_count - nvl(b.wait_count, 0), 0, 0,
              10 * (e.time - nvl(b.time, 0)) / (e.wait_count - nvl(b.wait_count, 0))) "Avg Wait (ms)"
  from dba_hist_waitstat e, dba_hist_waitstat b
 where b.snap_id(+) = :pBgnSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.class(+) = e.class
   and e.snap_id = :pEndSnap
   and e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.wait_count > nvl(b.wait_count, 0)
 order by 3 desc, 2 desc
