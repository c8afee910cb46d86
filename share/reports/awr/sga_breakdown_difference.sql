--| The size of every component of the SGA pools at the begin and end snapshots, by pool and name,
--| with the change in percent. Shrinking free memory in the shared pool alongside growing SQL area
--| or library cache is normal warm-up; a steady decline to very little free memory is not.
select name,
       pool "Pool",
       sum(case when snap_id = :pBgnSnap then bytes end) "Begin Value (bytes)",
       sum(case when snap_id = :pEndSnap then bytes end) "End Value (bytes)",
       decode(nvl(sum(case when snap_id = :pBgnSnap then bytes end), 0), 0, null,
              100 * (nvl(sum(case when snap_id = :pEndSnap then bytes end), 0) - sum(case when snap_id = :pBgnSnap then bytes end))
                  / sum(case when snap_id = :pBgnSnap then bytes end)) "Percent Difference"
  from dba_hist_sgastat
 where snap_id in (:pBgnSnap, :pEndSnap)
   and dbid = :pDbId
   and instance_number = :pInstNum
 group by pool, name
 order by pool, name
